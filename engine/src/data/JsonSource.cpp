/*
 * Builds the message for bad data from whichever parts of its location are filled in.
 */
#include "JsonSource.h"

namespace engine {

std::string JsonSource::Describe(std::string_view field, std::string_view problem) const {
    std::string where;
    auto add = [&where](std::string_view part) {
        where += where.empty() ? "" : ", ";
        where += part;
    };
    if (!object.empty()) {
        add("object '" + object + "'");
    }
    if (!component.empty()) {
        add("component " + component);
    }
    if (!section.empty()) {
        add("section " + section);
    }
    if (!field.empty()) {
        add("field '" + std::string(field) + "'");
    }
    // File a.json, component Light and field x give "a.json: component Light, field 'x': problem";
    // with all of them empty, only the problem remains.
    std::string text = file;
    if (!where.empty()) {
        text += (text.empty() ? "" : ": ") + where;
    }
    text += text.empty() ? "" : ": ";
    text += problem;
    return text;
}

} // namespace engine
