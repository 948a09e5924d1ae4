/*
 * Converts an event to one line of JSON and back. ToJson writes the time, the ids, the event name
 * and an object of parameters; FromJson parses the line, reads the text fields through ReadText,
 * the time through ParseTime and each parameter through ReadValue, and stops at the first fault
 * with a message. ValueJson and ReadValue have to stay a matching pair, as do FormatTime and
 * ParseTime, or lines written earlier stop reading back.
 */
#include "engine/services/EventRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace engine {

namespace {

using nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

ordered_json ValueJson(const EventParameter::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return *whole;
    // JSON has no NaN or infinity, so both become null. ReadValue turns null into NaN, which means
    // an infinity comes back as NaN.
    double d = std::get<double>(value);
    return std::isfinite(d) ? ordered_json(d) : ordered_json(nullptr);
}

bool ReadValue(const ordered_json& json, EventParameter::Value& out) {
    switch (json.type()) {
    case ordered_json::value_t::string:
        out = json.get<std::string>();
        return true;
    case ordered_json::value_t::number_integer:
        out = json.get<std::int64_t>();
        return true;
    case ordered_json::value_t::number_unsigned:
        // The parser stores whole numbers without a minus sign as unsigned, so an ordinary 5
        // arrives here. Above 9223372036854775807 the value would not fit int64 and is refused.
        if (json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        out = static_cast<std::int64_t>(json.get<std::uint64_t>());
        return true;
    case ordered_json::value_t::number_float:
        out = json.get<double>();
        return true;
    case ordered_json::value_t::null:
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    default:
        return false;
    }
}

bool ReadText(const ordered_json& object, const char* key, std::string& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" is missing or not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

std::string EventRecord::FormatTime(Clock::time_point time) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // Division rounds toward zero, so a time before 1970 with a fraction needs one second less: -1
    // ms gives second -1 and 999 ms, not second 0.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0));
    int millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buffer;
}

bool EventRecord::ParseTime(std::string_view text, Clock::time_point& out) {
    if (text.size() != 24)
        return false;
    std::tm tm{};
    int millis = 0;
    char t = 0, z = 0;
    // sscanf needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    // Second 60 is let through, as a leap second has it; timegm carries it into the next minute.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d.%3d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &t,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &millis, &z) != 9 ||
        t != 'T' || z != 'Z' || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 ||
        tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60) {
        return false;
    }
    // tm counts years from 1900 and months from 0. timegm reads the fields as UTC, where mktime
    // would apply the local time zone.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    std::time_t seconds = timegm(&tm);
    out = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds) +
                                                                        std::chrono::milliseconds(millis)));
    return true;
}

std::string EventRecord::ToJson() const {
    ordered_json params = ordered_json::object();
    for (const auto& p : parameters) {
        // A repeated name overwrites the earlier value, so the last one wins but stands in the
        // first one's position.
        params[p.name] = ValueJson(p.value);
    }
    ordered_json line = {{"time", FormatTime(time)}, {"user", user},  {"session", session},
                         {"service", service},       {"event", name}, {"params", std::move(params)}};
    // Line breaks inside strings are escaped, which keeps an event on one line. The replace
    // handler puts U+FFFD for invalid UTF-8, where the default would throw.
    return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<EventRecord> EventRecord::FromJson(std::string_view line, std::string& error) {
    ordered_json json = ordered_json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    EventRecord record;
    std::string time;
    if (!ReadText(json, "time", time, error) || !ReadText(json, "user", record.user, error) ||
        !ReadText(json, "session", record.session, error) ||
        !ReadText(json, "service", record.service, error) || !ReadText(json, "event", record.name, error)) {
        return std::nullopt;
    }
    if (!ParseTime(time, record.time)) {
        error = "\"time\" is not a UTC time such as 2026-12-23T10:15:02.123Z";
        return std::nullopt;
    }
    auto params = json.find("params");
    if (params == json.end() || !params->is_object()) {
        error = "\"params\" is missing or not an object";
        return std::nullopt;
    }
    for (const auto& [name, value] : params->items()) {
        EventParameter p{name, {}};
        if (!ReadValue(value, p.value)) {
            error = "parameter \"" + name + "\" is not text, a whole number or a number";
            return std::nullopt;
        }
        record.parameters.push_back(std::move(p));
    }
    return record;
}

} // namespace engine
