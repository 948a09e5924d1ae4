#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game {

// One named parameter of an analytics event, of one of the three kinds the analytics service
// takes: text, 64-bit integer or double.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;

    // The value as the log shows it.
    std::string Text() const;
    bool operator==(const AnalyticsParameter&) const = default;
};

} // namespace game
