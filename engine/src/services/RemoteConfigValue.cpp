/*
 * Reads the text of a config value as a number, a whole number or a bool, and gives nullopt when
 * the text as a whole does not fit.
 */
#include "engine/services/RemoteConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<double> RemoteConfigValue::DoubleValue() const {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "45px" stops before the end and is refused. from_chars also accepts "inf" and "nan", which
    // the finite test turns away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> RemoteConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (!text.empty() && ec == std::errc() && ptr == end)
        return value;
    // 45.0 is a whole number too; 45.5 and 1e30 are not.
    std::optional<double> d = DoubleValue();
    // The bound lies just under 2^63, about 9.223e18, because converting a double outside the
    // integer's range is undefined.
    if (d && std::floor(*d) == *d && std::fabs(*d) < 9.2e18)
        return static_cast<std::int64_t>(*d);
    return std::nullopt;
}

std::optional<bool> RemoteConfigValue::BoolValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1")
        return true;
    if (lower == "false" || lower == "0")
        return false;
    return std::nullopt;
}

} // namespace engine
