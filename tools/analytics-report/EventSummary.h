#pragma once

#include "engine/services/EventRecord.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace report {

// What the report shows, counted from event log records: per level the starts, the players who
// started it, first wins with their play times, losses, skips and hints; per ad placement the paid
// impressions and their revenue. Summaries of parts of the logs merge into one.
class EventSummary {
public:
    struct Level {
        int64_t starts = 0;
        int64_t wins = 0;
        int64_t losses = 0;
        int64_t skips = 0;
        int64_t hints = 0;
        std::vector<int64_t> winSeconds; // play time of each first win
        std::unordered_set<std::string> players;
    };
    struct Placement {
        int64_t impressions = 0;
        double revenue = 0; // USD
    };
    // (ad format, placement); a banner has no placement.
    using PlacementKey = std::pair<std::string, std::string>;

    void Add(const engine::EventRecord& record);
    void Skip(std::string where, std::string why);
    void Merge(EventSummary&& other);

    // The level of an event named `prefix` + digits ("checkpoint_007" with "checkpoint_" gives 7).
    static std::optional<int> LevelOf(std::string_view name, std::string_view prefix);
    static std::optional<double> Median(std::vector<int64_t> values);
    // The share of the players who started `level` and never started the next one; none for the
    // last level seen or a level nobody started.
    std::optional<double> DropOff(int level) const;
    double TotalRevenue() const;

    std::map<int, Level> levels;
    std::map<PlacementKey, Placement> placements;
    std::unordered_set<std::string> users;
    std::unordered_set<std::string> sessions;
    int64_t events = 0;
    int64_t skippedLines = 0;
    std::string firstSkipped; // where and why, for the first line that is no record
    std::chrono::system_clock::time_point first = std::chrono::system_clock::time_point::max();
    std::chrono::system_clock::time_point last = std::chrono::system_clock::time_point::min();
};

} // namespace report
