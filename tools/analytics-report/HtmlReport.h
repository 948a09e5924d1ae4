#pragma once

#include "EventSummary.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace report {

// The page for the people who tune the game: one self-contained HTML file (inline style and SVG
// charts, no script, nothing fetched) with the levels' funnel, outcomes, time to win, and the ad
// placements' impressions and revenue, then the same numbers as tables.
class HtmlReport {
public:
    static void Write(const EventSummary& summary, const std::vector<std::filesystem::path>& files,
                      std::ostream& out);
    // The per-level and per-placement tables as plain text, for terminals and tests.
    static void WriteText(const EventSummary& summary, std::ostream& out);
};

} // namespace report
