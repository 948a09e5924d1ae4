#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One named parameter of a reported event, of one of the three kinds analytics services take:
// text, 64-bit integer or double.
struct EventParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;

    // The value as a log line shows it (doubles with six significant digits).
    std::string Text() const;
    // "text", "int" or "double".
    const char* Kind() const;
    bool operator==(const EventParameter&) const = default;
};

} // namespace engine
