/*
 * Turns a parameter's value into text: strings unchanged, integers in decimal, doubles to six
 * significant digits, so 0.0123456789 becomes "0.0123457".
 */
#include "game/analytics/AnalyticsParameter.h"

#include <cstdio>

namespace game {

std::string AnalyticsParameter::Text() const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", std::get<double>(value));
    return buffer;
}

} // namespace game
