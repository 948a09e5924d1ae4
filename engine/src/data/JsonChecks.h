#pragma once

// Checked conversions of JSON values read from data files; private to the engine. Each works on
// both JSON flavours the engine reads (members sorted, or kept in file order).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class JsonChecks {
public:
    // Each conversion leaves `out` as it is and returns the problem when the value is of another
    // type; a number outside the target's range is clamped into it and the problem returned too.
    // An empty string means the value was read as it stands. `kept` ends the message of a value
    // of another type: what is used instead.
    template <class Json> static std::string ToInt(const Json& j, int& out, std::string_view kept = {});
    template <class Json> static std::string ToFloat(const Json& j, float& out, std::string_view kept = {});

    // The value as JSON text, cut short for an error message.
    template <class Json> static std::string Brief(const Json& j);

    // "expected <what>, found <the value>", with "; <outcome>" when one is given (what is used
    // instead, or what is skipped).
    template <class Json>
    static std::string Expected(std::string_view what, const Json& found, std::string_view outcome = {});
};

} // namespace engine
