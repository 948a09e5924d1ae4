#pragma once

// The one reader of the members of JSON objects in data and settings files: each bad value is
// reported through a DataReporter in the format of JsonSource, and the fallback is used.

#include "engine/core/Color.h"

#include "DataReporter.h"
#include "JsonChecks.h"
#include "JsonSource.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class JsonFieldReader {
public:
    // What a null text member is: absent (scene data, where null means "not given") or a value of
    // the wrong type (skeleton and animator files).
    enum class NullText { Absent, Wrong };

    JsonFieldReader(JsonSource source, DataReporter& reporter, NullText nullText = NullText::Wrong)
        : source_(std::move(source)), reporter_(reporter), nullText_(nullText) {}

    // Reports a problem of `field` of `object`; an empty `object` is the source's own object, as
    // in every reading function below.
    void Report(std::string_view object, std::string_view field, std::string_view problem) const;

    // The member if present with the given type (an array or an object); an empty value otherwise
    // (reported when present with another type), so that callers can loop over it either way.
    template <class Json>
    const Json& Member(const Json& from, const char* field, typename Json::value_t type,
                       std::string_view object = {}) const;

    // Absent members give the fallback silently; a member of another type is reported and gives
    // the fallback.
    template <class Json>
    float Number(const Json& from, const char* field, float fallback, std::string_view object = {}) const;
    // As Number, and reported when absent.
    template <class Json>
    float RequiredNumber(const Json& from, const char* field, float fallback,
                         std::string_view object = {}) const;
    // A number as the data fields read integers: true and false as 1 and 0, fractions cut.
    template <class Json>
    int Integer(const Json& from, const char* field, int fallback, std::string_view object = {}) const;
    // Exactly a whole number written as one ("2", not "2.0" or true).
    template <class Json>
    int WholeNumber(const Json& from, const char* field, int fallback, std::string_view object = {}) const;
    template <class Json>
    bool Flag(const Json& from, const char* field, bool fallback, std::string_view object = {}) const;
    template <class Json>
    std::string Text(const Json& from, const char* field, std::string fallback,
                     std::string_view object = {}) const;
    // "rrggbb" / "rrggbbaa" hexadecimal, or [r, g, b] / [r, g, b, a] in 0..1.
    template <class Json>
    Color HexColor(const Json& from, const char* field, Color fallback, std::string_view object = {}) const;

private:
    // The member, or nullptr when absent.
    template <class Json> static const Json* Find(const Json& from, const char* field);
    template <class Json> static bool ParseHexColor(const Json& value, Color& out);

    // How a fallback reads in a message: "the default 0 is used".
    static std::string Used(std::string_view value);
    static std::string Shown(float value);

    JsonSource source_;
    DataReporter& reporter_;
    NullText nullText_;
};

template <class Json> const Json* JsonFieldReader::Find(const Json& from, const char* field) {
    auto it = from.find(field);
    return it == from.end() ? nullptr : &*it;
}

template <class Json>
const Json& JsonFieldReader::Member(const Json& from, const char* field, typename Json::value_t type,
                                    std::string_view object) const {
    static const Json none;
    const Json* j = Find(from, field);
    if (j && j->type() != type) {
        const char* what = type == Json::value_t::array ? "an array" : "an object";
        Report(object, field, JsonChecks::Expected(what, *j, "ignored"));
        return none;
    }
    return j ? *j : none;
}

template <class Json>
float JsonFieldReader::Number(const Json& from, const char* field, float fallback,
                              std::string_view object) const {
    float value = fallback;
    const Json* j = Find(from, field);
    if (std::string problem = j ? JsonChecks::ToFloat(*j, value, Used(Shown(fallback))) : "";
        !problem.empty()) {
        Report(object, field, problem);
    }
    return value;
}

template <class Json>
float JsonFieldReader::RequiredNumber(const Json& from, const char* field, float fallback,
                                      std::string_view object) const {
    if (!from.contains(field)) {
        Report(object, field, "is missing; " + Used(Shown(fallback)));
    }
    return Number(from, field, fallback, object);
}

template <class Json>
int JsonFieldReader::Integer(const Json& from, const char* field, int fallback,
                             std::string_view object) const {
    int value = fallback;
    const Json* j = Find(from, field);
    if (std::string problem = j ? JsonChecks::ToInt(*j, value, Used(std::to_string(fallback))) : "";
        !problem.empty()) {
        Report(object, field, problem);
    }
    return value;
}

template <class Json>
int JsonFieldReader::WholeNumber(const Json& from, const char* field, int fallback,
                                 std::string_view object) const {
    const Json* j = Find(from, field);
    if (j && !j->is_number_integer()) {
        Report(object, field, JsonChecks::Expected("a whole number", *j, Used(std::to_string(fallback))));
        return fallback;
    }
    return Integer(from, field, fallback, object);
}

template <class Json>
bool JsonFieldReader::Flag(const Json& from, const char* field, bool fallback,
                           std::string_view object) const {
    const Json* j = Find(from, field);
    if (j && !j->is_boolean()) {
        Report(object, field, JsonChecks::Expected("true or false", *j, Used(fallback ? "true" : "false")));
    }
    return j && j->is_boolean() ? j->template get<bool>() : fallback;
}

template <class Json>
std::string JsonFieldReader::Text(const Json& from, const char* field, std::string fallback,
                                  std::string_view object) const {
    const Json* j = Find(from, field);
    if (j && !j->is_string() && !(j->is_null() && nullText_ == NullText::Absent)) {
        Report(object, field, JsonChecks::Expected("a string", *j, Used(JsonChecks::Brief(Json(fallback)))));
    }
    return j && j->is_string() ? j->template get<std::string>() : fallback;
}

template <class Json>
Color JsonFieldReader::HexColor(const Json& from, const char* field, Color fallback,
                                std::string_view object) const {
    Color color = fallback;
    const Json* j = Find(from, field);
    if (j && !ParseHexColor(*j, color)) {
        Report(object, field,
               JsonChecks::Expected("\"rrggbb\", \"rrggbbaa\" or an array of 3 or 4 numbers in 0..1", *j,
                                    "the default colour is used"));
        return fallback;
    }
    return color;
}

template <class Json> bool JsonFieldReader::ParseHexColor(const Json& value, Color& out) {
    if (value.is_string()) {
        const std::string& hex = value.template get_ref<const std::string&>();
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return false;
        }
        auto byte = [&](size_t i) {
            return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255;
        };
        out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || value[i].template get<float>() < 0 ||
            value[i].template get<float>() > 1) {
            return false;
        }
        c[i] = value[i].template get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace engine
