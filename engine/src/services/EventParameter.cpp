/*
 * Gives a parameter's value as text and names its type.
 */
#include "engine/services/EventParameter.h"

#include <cstdio>

namespace engine {

std::string EventParameter::Text() const {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    // Six significant digits: 0.25 gives "0.25", 1234567.0 gives "1.23457e+06".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", std::get<double>(value));
    return buffer;
}

const char* EventParameter::Kind() const {
    // The case numbers follow the order of the variant's alternatives, so reordering those changes
    // the names returned here.
    switch (value.index()) {
    case 0:
        return "text";
    case 1:
        return "int";
    default:
        return "double";
    }
}

} // namespace engine
