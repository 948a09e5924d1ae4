#include "JsonChecks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr size_t kBriefLength = 80;
} // namespace

std::string JsonChecks::ToInt(const nlohmann::json& j, int& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return {};
    }
    if (!j.is_number()) {
        return "expected an integer, found " + Brief(j);
    }
    double value = j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                   : j.is_number_integer() ? static_cast<double>(j.get<std::int64_t>())
                                           : j.get<double>();
    if (std::isnan(value)) {
        return "expected an integer, found " + Brief(j);
    }
    if (value < INT_MIN || value > INT_MAX) {
        out = value < 0 ? INT_MIN : INT_MAX;
        return Brief(j) + " is outside the integer range; clamped to " + std::to_string(out);
    }
    out = j.is_number_float() ? static_cast<int>(value) : static_cast<int>(j.get<std::int64_t>());
    return {};
}

std::string JsonChecks::ToFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return "expected a number, found " + Brief(j);
    }
    double value = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (!(value >= -kMax && value <= kMax)) {
        out = static_cast<float>(std::clamp(value, -kMax, kMax));
        return Brief(j) + " is outside the range of a float; clamped";
    }
    out = static_cast<float>(value);
    return {};
}

std::string JsonChecks::Brief(const nlohmann::json& j) {
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kBriefLength) {
        text.resize(kBriefLength);
        text += "...";
    }
    return text;
}

} // namespace engine
