/*
 * Holds the non-template helpers that word and send the field reader's messages.
 */
#include "JsonFieldReader.h"

#include <charconv>

namespace engine {

void JsonFieldReader::Report(std::string_view object, std::string_view field,
                             std::string_view problem) const {
    // A copy, so naming another object affects this one message only.
    JsonSource at = source_;
    if (!object.empty()) {
        at.object = std::string(object);
    }
    reporter_.Report(at, field, problem);
}

std::string JsonFieldReader::Used(std::string_view value) {
    return "the default " + std::string(value) + " is used";
}

std::string JsonFieldReader::Shown(float value) {
    char text[32];
    // to_chars writes no terminating zero, hence the explicit end.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace engine
