/*
 * Renders a filled summary either as one HTML page or as plain text lines, without changing it.
 * The page is streamed from top to bottom, so the order of calls in Write is the order of its
 * sections: cards, charts, tables, footer. Charts come back from SvgChart as text and are placed
 * inside panels. Both outputs take their medians, drop-off shares and placement order from the
 * same functions, so their figures rest on the same values. Where a figure has no value, tables
 * and text print a placeholder, while the level charts plot zero.
 */
#include "HtmlReport.h"

#include "SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace report {

namespace {

// The game's palette.
constexpr const char* kSkyDeep = "#219EBC";
constexpr const char* kStone = "#B8B8C8";
constexpr const char* kGrass = "#8AC926";
constexpr const char* kCoral = "#FF595E";
constexpr const char* kSun = "#FFCA3A";
constexpr const char* kViolet = "#6A4C93";
constexpr const char* kOrange = "#FF924C";

// The markup written below uses these class names, so a rename has to be made in both places. The
// card's bottom border reads --edge, which Card sets on each element.
constexpr const char* kStyle = R"(
body { margin: 0; background: #FFF8EC; color: #2B2D42; font-family: "DejaVu Sans", Verdana, sans-serif; }
main { max-width: 1080px; margin: 0 auto; padding: 32px 24px 48px; }
h1 { font-size: 34px; margin: 0 0 6px; }
h2 { font-size: 22px; margin: 36px 0 4px; }
p.lead, p.hint { margin: 0 0 12px; color: #5C5F73; font-size: 15px; }
.cards { display: flex; gap: 16px; margin: 24px 0 8px; flex-wrap: wrap; }
.card { flex: 1 1 0; min-width: 150px; box-sizing: border-box; background: #FFFFFF; border-radius: 24px; padding: 18px 22px;
        box-shadow: 0 4px 14px rgba(43, 45, 66, 0.08); border-bottom: 6px solid var(--edge); }
.card b { display: block; font-size: 30px; }
.card span { font-size: 14px; color: #5C5F73; }
.panel { background: #FFFFFF; border-radius: 24px; padding: 16px 20px; box-shadow: 0 4px 14px rgba(43, 45, 66, 0.08); }
svg.chart { width: 100%; height: auto; display: block; }
svg text { font-family: "DejaVu Sans", Verdana, sans-serif; fill: #2B2D42; }
svg .tick { font-size: 12px; fill: #5C5F73; }
svg .legend { font-size: 13px; }
svg .label { font-size: 14px; }
table { border-collapse: collapse; width: 100%; background: #FFFFFF; border-radius: 24px; overflow: hidden;
        box-shadow: 0 4px 14px rgba(43, 45, 66, 0.08); font-size: 14px; }
th, td { padding: 8px 12px; text-align: right; border-bottom: 1px solid #F0E9DC; }
th { background: #2B2D42; color: #FFF8EC; font-weight: bold; }
td:first-child, th:first-child, .text { text-align: left; }
tr:last-child td { border-bottom: none; }
footer { margin-top: 28px; font-size: 13px; color: #5C5F73; }
)";

// Takes a share from 0 to 1 and rounds to whole percent: 0.256 gives "26%".
std::string Percent(double share) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", share * 100);
    return buffer;
}

// Small amounts keep four decimals so that the revenue of a single impression doesn't vanish:
// 0.0042 gives "$0.0042", 12.5 gives "$12.50". The unrounded value decides, so 9.99996 prints as
// "$10.0000".
std::string Usd(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value < 10 ? "$%.4f" : "$%.2f", value);
    return buffer;
}

// No value gives a placeholder, written as UTF-8 bytes to match the charset the page declares. A
// real zero is still printed as a number of seconds.
std::string Seconds(std::optional<double> s) {
    return s ? SvgChart::Number(*s) + " s" : "\xE2\x80\x93";
}

// ("banner", "") gives "banner (no placement)", and an empty format is replaced by "ad". The
// result is plain text, not yet escaped for HTML.
std::string PlacementLabel(const EventSummary::PlacementKey& key) {
    std::string format = key.first.empty() ? "ad" : key.first;
    return key.second.empty() ? format + " (no placement)" : key.second + " \xC2\xB7 " + format;
}

// Keeps the first ten characters, the length of a date as YYYY-MM-DD, so it depends on FormatTime
// putting the date first in that form.
std::string Day(std::chrono::system_clock::time_point time) {
    return engine::EventRecord::FormatTime(time).substr(0, 10);
}

// Only the value is escaped. The label and the edge colour go into the markup as they are, so pass
// literals without special characters.
void Card(std::ostream& out, const std::string& value, const char* label, const char* edge) {
    out << "<div class=\"card\" style=\"--edge:" << edge << "\"><b>" << SvgChart::Escape(value)
        << "</b><span>" << label << "</span></div>";
}

// Placements by revenue, highest first.
std::vector<std::pair<EventSummary::PlacementKey, EventSummary::Placement>>
ByRevenue(const EventSummary& summary) {
    // The map is ordered by its key and can't be sorted by revenue, so its entries are copied into
    // a vector.
    std::vector<std::pair<EventSummary::PlacementKey, EventSummary::Placement>> rows(
        summary.placements.begin(), summary.placements.end());
    // A stable sort leaves placements of equal revenue in key order, format first and then
    // placement, so the same data gives the same page. The comparison needs revenues that are not
    // NaN, which the summary ensures when it adds them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.revenue > b.second.revenue; });
    return rows;
}

// Fills all the series in one pass over the levels, then groups them into four charts. Entry i of
// each series belongs to category i, so a new series must also get exactly one value per level,
// even when there is nothing to show.
void LevelCharts(const EventSummary& summary, std::ostream& out) {
    SvgChart::Bars funnel, drops, outcomes, time;
    SvgChart::Series players{"Players", kSkyDeep, {}}, starts{"Starts", kStone, {}};
    SvgChart::Series lost{"Players lost before the next level", kCoral, {}};
    SvgChart::Series wins{"First wins", kGrass, {}}, losses{"Losses", kCoral, {}}, skips{"Skips", kSun, {}},
        hints{"Hints", kViolet, {}}, median{"Median time to win", kOrange, {}};
    // The map yields levels in ascending order. A level with no events has no entry and so no
    // category; levels 1, 2 and 5 stand side by side.
    for (const auto& [number, level] : summary.levels) {
        std::string name = std::to_string(number);
        funnel.categories.push_back(name);
        players.values.push_back(static_cast<double>(level.players.size()));
        starts.values.push_back(static_cast<double>(level.starts));
        // Turns the share into percent with one decimal: 0.2567 becomes 256.7, rounds to 257 and
        // ends as 25.7. A level without a drop-off value is plotted as 0 to keep the series
        // aligned.
        lost.values.push_back(std::round(summary.DropOff(number).value_or(0) * 1000) / 10);
        wins.values.push_back(static_cast<double>(level.wins));
        losses.values.push_back(static_cast<double>(level.losses));
        skips.values.push_back(static_cast<double>(level.skips));
        hints.values.push_back(static_cast<double>(level.hints));
        // A level with no recorded win time is plotted as 0 here; the table shows the placeholder
        // instead.
        median.values.push_back(EventSummary::Median(level.winSeconds).value_or(0));
    }
    // The charts share one list of level names, copied only now that the loop has completed it.
    drops.categories = outcomes.categories = time.categories = funnel.categories;
    // The series are copied into the charts, so values pushed after this point would not be drawn.
    funnel.series = {players, starts};
    funnel.unit = "players, starts";
    drops.series = {lost};
    drops.unit = "% of the level's players";
    outcomes.series = {wins, losses, skips, hints};
    outcomes.unit = "events";
    time.series = {median};
    time.unit = "seconds";

    out << "<h2>Players reaching each level</h2><p class=\"hint\">Players who started each level, and every "
           "start "
           "of it (restarts and later sessions count again).</p>"
        << "<div class=\"panel\">" << SvgChart::Vertical(funnel) << "</div>";
    out << "<h2>Drop-off between levels</h2><p class=\"hint\">The share of a level's players who never "
           "started the "
           "next one (none for the last level seen).</p>"
        << "<div class=\"panel\">" << SvgChart::Vertical(drops) << "</div>";
    out << "<h2>Outcomes per level</h2><p class=\"hint\">First wins, losses, skips and hints per level.</p>"
        << "<div class=\"panel\">" << SvgChart::Vertical(outcomes) << "</div>";
    out << "<h2>Median time to win</h2><p class=\"hint\">Seconds from the start of a level to its first "
           "win.</p>"
        << "<div class=\"panel\">" << SvgChart::Vertical(time) << "</div>";
}

void AdChart(const EventSummary& summary, std::ostream& out) {
    out << "<h2>Ads by placement</h2><p class=\"hint\">Paid impressions and their revenue, by the placement "
           "that "
           "asked for the ad.</p><div class=\"panel\">";
    std::vector<SvgChart::Row> rows;
    for (const auto& [key, p] : ByRevenue(summary)) {
        // The bar's number is the raw revenue, while the text beside it carries the formatted
        // amount and the impression count.
        rows.push_back({PlacementLabel(key), p.revenue,
                        Usd(p.revenue) + " \xC2\xB7 " + SvgChart::Number(static_cast<double>(p.impressions)) +
                            (p.impressions == 1 ? " impression" : " impressions")});
    }
    // The heading and the panel are already open, so both branches write inside them and share the
    // closing tag below.
    if (rows.empty()) {
        out << "<p class=\"hint\">No paid ad impressions in these logs.</p>";
    } else {
        out << SvgChart::Horizontal(rows, kSkyDeep);
    }
    out << "</div>";
}

void LevelTable(const EventSummary& summary, std::ostream& out) {
    out << "<h2>Levels</h2><table><tr><th>Level</th><th>Starts</th><th>Players</th><th>First "
           "wins</th><th>Losses</th>"
           "<th>Skips</th><th>Hints</th><th>Median time to win</th><th>Lost before the next level</th></tr>";
    for (const auto& [number, l] : summary.levels) {
        // Kept as an optional so that a level nobody left shows "0%" and a level without a value
        // shows the placeholder, a difference the chart can't show.
        std::optional<double> drop = summary.DropOff(number);
        out << "<tr><td>" << number << "</td><td>" << SvgChart::Number(static_cast<double>(l.starts))
            << "</td><td>" << SvgChart::Number(static_cast<double>(l.players.size())) << "</td><td>"
            << SvgChart::Number(static_cast<double>(l.wins)) << "</td><td>"
            << SvgChart::Number(static_cast<double>(l.losses)) << "</td><td>"
            << SvgChart::Number(static_cast<double>(l.skips)) << "</td><td>"
            << SvgChart::Number(static_cast<double>(l.hints)) << "</td><td>"
            << Seconds(EventSummary::Median(l.winSeconds)) << "</td><td>"
            << (drop ? Percent(*drop) : "\xE2\x80\x93") << "</td></tr>";
    }
    out << "</table>";
}

void PlacementTable(const EventSummary& summary, std::ostream& out) {
    // Nothing is written here without placements, as AdChart has already told the reader that
    // there are none.
    if (summary.placements.empty())
        return;
    out << "<h2>Ad placements</h2><table><tr><th>Placement</th><th "
           "class=\"text\">Format</th><th>Impressions</th><th>Revenue</th>"
           "<th>Revenue per impression</th></tr>";
    for (const auto& [key, p] : ByRevenue(summary)) {
        // Placement and format are text from the logs, so they are escaped before they enter the
        // markup. The revenue per impression is guarded against a count of zero, which would
        // otherwise divide by zero.
        out << "<tr><td>" << SvgChart::Escape(key.second.empty() ? "(no placement)" : key.second)
            << "</td><td class=\"text\">" << SvgChart::Escape(key.first) << "</td><td>"
            << SvgChart::Number(static_cast<double>(p.impressions)) << "</td><td>" << Usd(p.revenue)
            << "</td><td>" << Usd(p.impressions ? p.revenue / static_cast<double>(p.impressions) : 0)
            << "</td></tr>";
    }
    out << "</table>";
}

} // namespace

// The files are not opened here; the list only supplies the count in the lead and the names in the
// footer.
void HtmlReport::Write(const EventSummary& summary, const std::vector<std::filesystem::path>& files,
                       std::ostream& out) {
    // The summary keeps starts and wins per level only, so the totals for the cards are added up
    // here.
    int64_t starts = 0, wins = 0;
    for (const auto& [n, l] : summary.levels) {
        starts += l.starts;
        wins += l.wins;
    }
    out << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Level report</title><style>"
        << kStyle << "</style></head><body><main><h1>Level report</h1><p class=\"lead\">"
        << SvgChart::Number(static_cast<double>(summary.events)) << " events from " << files.size()
        << (files.size() == 1 ? " log file" : " log files");
    // Without events, first and last still hold their extreme starting values, which are no dates
    // to print.
    if (summary.events > 0)
        out << ", " << Day(summary.first) << " to " << Day(summary.last);
    out << ".</p><div class=\"cards\">";
    Card(out, SvgChart::Number(static_cast<double>(summary.users.size())), "players", kSkyDeep);
    Card(out, SvgChart::Number(static_cast<double>(summary.sessions.size())), "sessions", kStone);
    Card(out, SvgChart::Number(static_cast<double>(starts)), "level starts", kViolet);
    Card(out, SvgChart::Number(static_cast<double>(wins)), "first wins", kGrass);
    Card(out, Usd(summary.TotalRevenue()), "ad revenue", kSun);
    out << "</div>";
    // The charts are replaced by a sentence when there are no levels, and the level table further
    // down is left out on the same condition.
    if (summary.levels.empty()) {
        out << "<p class=\"hint\">No level events in these logs.</p>";
    } else {
        LevelCharts(summary, out);
    }
    AdChart(summary, out);
    if (!summary.levels.empty())
        LevelTable(summary, out);
    PlacementTable(summary, out);
    out << "<footer>";
    // The message holds a file path and the parser's error text, so it is escaped like other
    // outside text.
    if (summary.skippedLines > 0) {
        out << SvgChart::Number(static_cast<double>(summary.skippedLines))
            << " lines were no event and were left out; the first: " << SvgChart::Escape(summary.firstSkipped)
            << ". ";
    }
    out << "Read from:";
    // Shows file names without their folders, so logs of the same name from two folders look alike
    // here.
    for (const auto& f : files)
        out << ' ' << SvgChart::Escape(f.filename().string());
    out << "</footer></main></body></html>\n";
}

// Writes one line per level and per placement, each opened by a keyword and separated by spaces. A
// "-" stands in for a missing figure or an empty name, so the later fields keep their position.
void HtmlReport::WriteText(const EventSummary& summary, std::ostream& out) {
    out << "events " << summary.events << " players " << summary.users.size() << " sessions "
        << summary.sessions.size() << " skipped " << summary.skippedLines << "\n";
    out << "level starts players wins losses skips hints median_win_s lost_before_next\n";
    for (const auto& [number, l] : summary.levels) {
        std::optional<double> median = EventSummary::Median(l.winSeconds);
        std::optional<double> drop = summary.DropOff(number);
        out << "level " << number << " " << l.starts << " " << l.players.size() << " " << l.wins << " "
            << l.losses << " " << l.skips << " " << l.hints << " "
            << (median ? SvgChart::Number(*median) : "-") << " " << (drop ? Percent(*drop) : "-") << "\n";
    }
    for (const auto& [key, p] : ByRevenue(summary)) {
        // Always six decimals, unlike Usd, so the format doesn't change with the size of the
        // amount. snprintf cuts the text off at the buffer's end instead of writing past it.
        char revenue[64];
        std::snprintf(revenue, sizeof revenue, "%.6f", p.revenue);
        out << "placement " << (key.second.empty() ? "-" : key.second) << " "
            << (key.first.empty() ? "-" : key.first) << " impressions " << p.impressions << " revenue "
            << revenue << "\n";
    }
}

} // namespace report
