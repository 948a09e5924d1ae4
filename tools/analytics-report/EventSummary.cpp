/*
 * Turns event log records into running tallies per level and per ad placement, and derives the
 * report's figures from them on demand. Add counts a record in the overall totals, then passes it
 * by service to a helper that picks the tally from the event's name. Summaries filled separately
 * are joined by Merge, and the derived figures read the raw tallies, so they hold before and after
 * merging.
 */
#include "EventSummary.h"

#include <algorithm>

namespace report {

namespace {

// Scans in order, so the first of several parameters with one name wins. The pointer leads into
// the record and is valid only while that record lives unchanged.
const engine::EventParameter* Find(const engine::EventRecord& record, std::string_view name) {
    for (const auto& p : record.parameters) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// A missing parameter and one that holds another type both give an empty string.
std::string Text(const engine::EventRecord& record, std::string_view name) {
    const engine::EventParameter* p = Find(record, name);
    const std::string* text = p ? std::get_if<std::string>(&p->value) : nullptr;
    return text ? *text : std::string();
}

// The prefixes are tried in turn, so a record adds to one tally at most. Indexing the map creates
// the level, so a level known only from a hint exists with no starts and no players.
void AddAnalytics(EventSummary& summary, const engine::EventRecord& record) {
    const std::string& name = record.name;
    if (auto level = EventSummary::LevelOf(name, "checkpoint_")) {
        auto& l = summary.levels[*level];
        ++l.starts;
        l.players.insert(record.user);
    } else if (auto level = EventSummary::LevelOf(name, "complete_level_")) {
        auto& l = summary.levels[*level];
        ++l.wins;
        // A win without a whole-number time still counts as a win, so winSeconds can be shorter
        // than wins.
        const engine::EventParameter* time = Find(record, "timeplayed");
        if (const auto* seconds = time ? std::get_if<std::int64_t>(&time->value) : nullptr) {
            l.winSeconds.push_back(*seconds);
        }
    } else if (auto level = EventSummary::LevelOf(name, "fail_level_")) {
        ++summary.levels[*level].losses;
    } else if (auto level = EventSummary::LevelOf(name, "skip_")) {
        ++summary.levels[*level].skips;
    } else if (auto level = EventSummary::LevelOf(name, "hint_level_")) {
        ++summary.levels[*level].hints;
    }
}

void AddAttribution(EventSummary& summary, const engine::EventRecord& record) {
    if (record.name != "ad_revenue")
        return;
    auto& placement = summary.placements[{Text(record, "ad_format"), Text(record, "placement")}];
    ++placement.impressions;
    const engine::EventParameter* revenue = Find(record, "revenue");
    // Comparing the value with itself rejects NaN, which would turn every later sum into NaN and
    // upset sorting by revenue. The impression is already counted by then.
    if (const auto* usd = revenue ? std::get_if<double>(&revenue->value) : nullptr; usd && *usd == *usd) {
        placement.revenue += *usd;
    }
}

} // namespace

std::optional<int> EventSummary::LevelOf(std::string_view name, std::string_view prefix) {
    // At least one and at most nine digits may follow the prefix; 999999999 still fits a 32-bit
    // int, so the loop below cannot overflow.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
        name.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    int level = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        level = level * 10 + (c - '0');
    }
    return level;
}

// Takes a copy because nth_element reorders it. For {9, 2, 5, 4} mid is 2 and 5 lands there; the
// largest value before it is 4, so the result is 4.5.
std::optional<double> EventSummary::Median(std::vector<int64_t> values) {
    if (values.empty())
        return std::nullopt;
    size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    double upper = static_cast<double>(values[mid]);
    if (values.size() % 2 == 1)
        return upper;
    double lower = static_cast<double>(
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid)));
    return (lower + upper) / 2;
}

std::optional<double> EventSummary::DropOff(int level) const {
    auto here = levels.find(level);
    auto next = levels.find(level + 1);
    if (here == levels.end() || next == levels.end() || here->second.players.empty())
        return std::nullopt;
    // Only players of this level are looked up, each adding 0 or 1, so newcomers on the next level
    // don't matter. With 4 players here and 3 of them found there, the share is 1 - 3/4 = 0.25.
    size_t stayed = 0;
    for (const auto& player : here->second.players)
        stayed += next->second.players.count(player);
    return 1.0 - static_cast<double>(stayed) / static_cast<double>(here->second.players.size());
}

double EventSummary::TotalRevenue() const {
    double total = 0;
    for (const auto& [key, p] : placements)
        total += p.revenue;
    return total;
}

void EventSummary::Add(const engine::EventRecord& record) {
    ++events;
    users.insert(record.user);
    sessions.insert(record.session);
    // The fields start at the far ends of the clock's range, so the first record sets both.
    first = std::min(first, record.time);
    last = std::max(last, record.time);
    if (record.service == "analytics") {
        AddAnalytics(*this, record);
    } else if (record.service == "attribution") {
        AddAttribution(*this, record);
    }
}

void EventSummary::Skip(std::string where, std::string why) {
    if (skippedLines++ == 0)
        firstSkipped = where + ": " + why;
}

void EventSummary::Merge(EventSummary&& other) {
    for (auto& [number, level] : other.levels) {
        Level& mine = levels[number];
        mine.starts += level.starts;
        mine.wins += level.wins;
        mine.losses += level.losses;
        mine.skips += level.skips;
        mine.hints += level.hints;
        mine.winSeconds.insert(mine.winSeconds.end(), level.winSeconds.begin(), level.winSeconds.end());
        mine.players.merge(level.players);
    }
    for (auto& [key, placement] : other.placements) {
        placements[key].impressions += placement.impressions;
        placements[key].revenue += placement.revenue;
    }
    users.merge(other.users);
    sessions.merge(other.sessions);
    events += other.events;
    // Must run before the counts are added, while skippedLines still tells whether this summary
    // had a message of its own.
    if (other.skippedLines > 0 && skippedLines == 0)
        firstSkipped = other.firstSkipped;
    skippedLines += other.skippedLines;
    first = std::min(first, other.first);
    last = std::max(last, other.last);
}

} // namespace report
