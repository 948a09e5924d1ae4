#pragma once

#include "engine/services/EventParameter.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One event as the event log keeps it: one JSON object on one line (docs/analytics.md).
struct EventRecord {
    std::chrono::system_clock::time_point time; // kept to the millisecond
    std::string user;                           // the installation's id, the same in every run
    std::string session;                        // this run's id
    std::string service;                        // the service that received it: "analytics" or "attribution"
    std::string name;
    std::vector<EventParameter> parameters;

    // The line without its newline. Parameter kinds map onto JSON types (text: string, int:
    // integer, double: number with a fraction or exponent); a double that is not finite is written
    // as null. A repeated parameter name keeps its first place and its last value.
    std::string ToJson() const;
    // The record of one line; nullopt with `error` saying why for anything that is not one.
    static std::optional<EventRecord> FromJson(std::string_view line, std::string& error);

    // "2026-12-23T10:15:02.123Z" and back; false for any other text.
    static std::string FormatTime(std::chrono::system_clock::time_point time);
    static bool ParseTime(std::string_view text, std::chrono::system_clock::time_point& out);

    bool operator==(const EventRecord&) const = default;
};

} // namespace engine
