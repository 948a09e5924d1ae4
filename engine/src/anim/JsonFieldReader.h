/*
 * Gives file readers typed access to JSON members under one policy: an absent optional member
 * silently yields the fallback, while one of the wrong type is reported with its source, owner and
 * field and then yields the fallback. Reading therefore goes on after bad data. `owner` serves
 * only to name the object in the message.
 */
#pragma once

// Reading the members of a JSON object with reports of bad data; shared by the skeleton and
// animator file readers. Private to the animation area.

#include "engine/core/Color.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

using AnimJson = nlohmann::ordered_json;

class JsonFieldReader {
public:
    using Json = AnimJson;
    // Only a reference is stored, so the string must outlive the reader; a temporary must not be
    // passed.
    explicit JsonFieldReader(const std::string& source) : source_(source) {}

protected:
    void Report(const std::string& object, std::string_view field, std::string_view problem) const {
        Log::Error("{0}: {1}: field \"{2}\": {3}", source_, object, field, problem);
    }

    // The member if present with the right type; an empty JSON value otherwise (reported when present
    // with another type).
    const Json& Member(const Json& object, const char* field, Json::value_t type,
                       const std::string& owner) const {
        // Static because it is returned by reference. A null JSON value iterates as empty and
        // finds no members, so callers can loop over the result or read fields from it without
        // testing it first.
        static const Json none;
        auto it = object.find(field);
        if (it == object.end()) {
            return none;
        }
        if (it->type() != type) {
            // The message knows two cases, so `type` is expected to be array or object.
            Report(owner, field, type == Json::value_t::array ? "must be an array" : "must be an object");
            return none;
        }
        return *it;
    }

    float Number(const Json& object, const char* field, float fallback, const std::string& owner) const {
        auto it = object.find(field);
        if (it == object.end()) {
            return fallback;
        }
        // Whole numbers are accepted here too: 3 reads as 3.0.
        if (!it->is_number()) {
            Report(owner, field, "must be a number");
            return fallback;
        }
        return it->get<float>();
    }

    // Reports an absent member itself and leaves a wrong type to Number, so either mistake gives
    // one report.
    float RequiredNumber(const Json& object, const char* field, float fallback,
                         const std::string& owner) const {
        if (!object.contains(field)) {
            Report(owner, field, "is missing");
            return fallback;
        }
        return Number(object, field, fallback, owner);
    }

    int Integer(const Json& object, const char* field, int fallback, const std::string& owner) const {
        auto it = object.find(field);
        if (it == object.end()) {
            return fallback;
        }
        // The test is on how the number is written: 2 passes, but 2.0 is stored as floating point
        // and is rejected.
        if (!it->is_number_integer()) {
            Report(owner, field, "must be a whole number");
            return fallback;
        }
        return it->get<int>();
    }

    bool Flag(const Json& object, const char* field, bool fallback, const std::string& owner) const {
        auto it = object.find(field);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_boolean()) {
            Report(owner, field, "must be true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    std::string Text(const Json& object, const char* field, std::string fallback,
                     const std::string& owner) const {
        auto it = object.find(field);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_string()) {
            Report(owner, field, "must be a string");
            return fallback;
        }
        return it->get<std::string>();
    }

    // "rrggbb" / "rrggbbaa" hexadecimal, or [r, g, b] / [r, g, b, a] in 0..1.
    Color ColorField(const Json& object, const char* field, Color fallback, const std::string& owner) const {
        auto it = object.find(field);
        if (it == object.end()) {
            return fallback;
        }
        Color color = fallback;
        if (!ParseColor(*it, color)) {
            Report(owner, field, "must be \"rrggbb\", \"rrggbbaa\" or an array of 3 or 4 numbers in 0..1");
            return fallback;
        }
        return color;
    }

    // `out` is written only on success. "ff8000" gives 1, 128 / 255 (about 0.502) and 0, with
    // alpha 1.
    static bool ParseColor(const Json& value, Color& out) {
        if (value.is_string()) {
            const std::string& hex = value.get_ref<const std::string&>();
            // Checking the digits first matters because std::stoi throws on text without a number,
            // and would accept a sign or leading space.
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
        // The fourth entry starts at 1, so an array of three numbers gives an opaque color.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number() || value[i].get<float>() < 0 || value[i].get<float>() > 1) {
                return false;
            }
            c[i] = value[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

private:
    const std::string& source_;
};

} // namespace engine
