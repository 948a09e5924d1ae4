/*
 * Converts JSON numbers to int or float and words the message when a value does not fit. A
 * conversion returns an empty string on success, otherwise text built from Expected or Brief,
 * which the caller passes on. Out-of-range numbers are still stored, clamped, so a returned
 * problem does not mean that the output is unchanged.
 */
#include "JsonChecks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr size_t kBriefLength = 80;
} // namespace

template <class Json> std::string JsonChecks::ToInt(const Json& j, int& out, std::string_view kept) {
    if (j.is_boolean()) {
        out = j.template get<bool>();
        return {};
    }
    if (!j.is_number()) {
        return Expected("an integer", j, kept);
    }
    // Unsigned is tested first because is_number_integer() is true for unsigned values too:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    double value = j.is_number_unsigned()  ? static_cast<double>(j.template get<std::uint64_t>())
                   : j.is_number_integer() ? static_cast<double>(j.template get<std::int64_t>())
                                           : j.template get<double>();
    if (std::isnan(value)) {
        return Expected("an integer", j, kept);
    }
    // Checked before the cast below, since converting an out-of-range double to int is undefined.
    // 3000000000 gives 2147483647 and a message.
    if (value < INT_MIN || value > INT_MAX) {
        out = value < 0 ? INT_MIN : INT_MAX;
        return Brief(j) + " is outside the integer range; clamped to " + std::to_string(out);
    }
    // The cast cuts towards zero without a message: 2.9 gives 2 and -2.9 gives -2.
    out = j.is_number_float() ? static_cast<int>(value) : static_cast<int>(j.template get<std::int64_t>());
    return {};
}

template <class Json> std::string JsonChecks::ToFloat(const Json& j, float& out, std::string_view kept) {
    // Unlike ToInt, this refuses true and false.
    if (!j.is_number()) {
        return Expected("a number", j, kept);
    }
    double value = j.template get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (!(value >= -kMax && value <= kMax)) {
        out = static_cast<float>(std::clamp(value, -kMax, kMax));
        return Brief(j) + " is outside the range of a float; clamped";
    }
    out = static_cast<float>(value);
    return {};
}

template <class Json> std::string JsonChecks::Brief(const Json& j) {
    // With the replace handler, invalid UTF-8 in the data does not make dump() throw while an
    // error is being worded.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kBriefLength) {
        text.resize(kBriefLength);
        text += "...";
    }
    return text;
}

template <class Json>
std::string JsonChecks::Expected(std::string_view what, const Json& found, std::string_view outcome) {
    std::string text = "expected " + std::string(what) + ", found " + Brief(found);
    if (!outcome.empty()) {
        text += "; " + std::string(outcome);
    }
    return text;
}

// The template bodies are visible only here, so each JSON type that callers use needs its own four
// instantiations.
template std::string JsonChecks::ToInt(const nlohmann::json&, int&, std::string_view);
template std::string JsonChecks::ToFloat(const nlohmann::json&, float&, std::string_view);
template std::string JsonChecks::Brief(const nlohmann::json&);
template std::string JsonChecks::Expected(std::string_view, const nlohmann::json&, std::string_view);
template std::string JsonChecks::ToInt(const nlohmann::ordered_json&, int&, std::string_view);
template std::string JsonChecks::ToFloat(const nlohmann::ordered_json&, float&, std::string_view);
template std::string JsonChecks::Brief(const nlohmann::ordered_json&);
template std::string JsonChecks::Expected(std::string_view, const nlohmann::ordered_json&, std::string_view);

} // namespace engine
