#pragma once

// Checked conversions of JSON values read from data files; private to the data area.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonChecks {
public:
    // Each conversion leaves `out` as it is and returns the problem when the value is of another
    // type; a number outside the target's range is clamped into it and the problem returned too.
    // An empty string means the value was read as it stands.
    static std::string ToInt(const nlohmann::json& j, int& out);
    static std::string ToFloat(const nlohmann::json& j, float& out);

    // The value as JSON text, cut short for an error message.
    static std::string Brief(const nlohmann::json& j);
};

} // namespace engine
