// Checks an event log written by a play against the game's event catalogue: every event has a
// catalogue name, exactly the catalogue's parameters in order and of their kinds; the level events
// (app open, checkpoints, wins, losses, skips, hints and the level milestones) are exactly those
// of the expected file, in its order; and the expected file's "present" events were all sent.
//   analytics_catalogue_check DATA_FOLDER EXPECTED_FILE
#include "engine/services/EventRecord.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::EventRecord;

// One row of the catalogue. It applies to an event whose service is equal and whose whole name
// matches the pattern; the parameters are then compared by position.
struct Entry {
    const char* service;
    std::regex name;
    std::vector<std::pair<std::string, std::string>> params; // name, kind
};

// The rows are compiled once, on the first call, and shared after that. Level numbers have at
// least three digits (checkpoint_007 fits, checkpoint_7 does not), and the numbered
// af_level_achieved names take only multiples of ten: 10 and 120 fit, 5 and 15 do not.
const std::vector<Entry>& Catalogue() {
    using P = std::vector<std::pair<std::string, std::string>>;
    const P impression{{"ad_platform", "text"}, {"ad_source", "text"}, {"ad_unit_name", "text"},
                       {"ad_format", "text"},   {"currency", "text"},  {"country", "text"},
                       {"value", "double"}};
    static const std::vector<Entry> catalogue{
        {"analytics", std::regex("app_open"), {}},
        {"analytics", std::regex("checkpoint_[0-9]{3,}"), {{"", "text"}}},
        {"analytics", std::regex("hint_level_[0-9]{3,}"), {{"level", "text"}}},
        {"analytics",
         std::regex("level_complete|complete_level_[0-9]{3,}"),
         {{"level", "text"}, {"timeplayed", "int"}}},
        {"analytics", std::regex("level_fail"), {{"level", "text"}, {"failcount", "int"}}},
        {"analytics", std::regex("fail_level_[0-9]{3,}"), {{"level", "text"}, {"timeplayed", "int"}}},
        {"analytics", std::regex("skip_[0-9]{3,}"), {{"playtime", "int"}, {"attempts", "int"}}},
        {"analytics",
         std::regex("ad_inter_(load|fail|show|click)|ad_reward_(show|click|complete)|ad_mrec_(load|show)"),
         {{"placement", "text"}}},
        {"analytics", std::regex("ad_reward_failed"), {{"errormsg", "text"}}},
        {"analytics", std::regex("ad_impression|ad_impression_abi"), impression},
        {"attribution",
         std::regex("af_(inters|rewarded|mrec)_(quizline|successfullyloaded|displayed)"),
         {{"af_currency", "text"}}},
        {"attribution",
         std::regex("af_level_achieved|af_level_achieved_[1-9][0-9]*0"),
         {{"af_level", "text"}, {"af_currency", "text"}}},
        {"attribution",
         std::regex("ad_revenue"),
         {{"monetization_network", "text"},
          {"mediation_network", "text"},
          {"revenue", "double"},
          {"revenue_currency", "text"},
          {"ad_platform", "text"},
          {"ad_source", "text"},
          {"ad_unit_name", "text"},
          {"ad_format", "text"},
          {"placement", "text"},
          {"value", "text"},
          {"currency", "text"}}},
    };
    return catalogue;
}

// Picks the records that main compares in order with the expected file. The patterns are looser
// than the catalogue's, so a badly numbered checkpoint_7 still takes its place in the sequence
// besides being reported by CatalogueProblem.
bool LevelEvent(const EventRecord& r) {
    static const std::regex level(
        "app_open|checkpoint_.*|hint_level_.*|level_complete|complete_level_.*|level_fail|"
        "fail_level_.*|skip_.*|af_level_achieved.*");
    return std::regex_match(r.name, level);
}

// Returns what is wrong with the event, or an empty string when it fits. The first row that
// matches service and name decides alone, so a new row must not overlap an earlier one.
std::string CatalogueProblem(const EventRecord& r) {
    for (const Entry& e : Catalogue()) {
        if (r.service != e.service || !std::regex_match(r.name, e.name))
            continue;
        // Equal counts are settled first because the loop below indexes both lists with the same
        // i.
        if (r.parameters.size() != e.params.size())
            return "has " + std::to_string(r.parameters.size()) + " parameters";
        for (size_t i = 0; i < e.params.size(); ++i) {
            // Order counts: timeplayed sent before level is a mismatch at parameter 1, even though
            // both belong to the row.
            if (r.parameters[i].name != e.params[i].first || r.parameters[i].Kind() != e.params[i].second) {
                return "parameter " + std::to_string(i + 1) + " is " + r.parameters[i].name + ":" +
                       r.parameters[i].Kind() + ", not " + e.params[i].first + ":" + e.params[i].second;
            }
            // The one parameter whose value is checked as well as its name and kind.
            if (r.parameters[i].name == "af_currency" && r.parameters[i].Text() != "USD")
                return "af_currency is not USD";
        }
        return {};
    }
    return "is not in the catalogue";
}

// "service name param=kind[:value] ..." matches a record.
bool Matches(const std::string& line, const EventRecord& r) {
    // Words are split at white space, so a value containing a space cannot be written in an
    // expected line.
    std::istringstream in(line);
    std::string service, name, param;
    in >> service >> name;
    if (service != r.service || name != r.name)
        return false;
    size_t i = 0;
    for (; in >> param; ++i) {
        if (i >= r.parameters.size())
            return false;
        // For "level=text:007" eq is 5 and colon 10, which gives the name "level", the kind "text"
        // and the value "007". The search for the colon starts at the equals sign and stops at the
        // first one, so further colons stay in the value.
        size_t eq = param.find('='), colon = param.find(':', eq);
        const auto& p = r.parameters[i];
        if (param.substr(0, eq) != p.name || param.substr(eq + 1, colon - eq - 1) != p.Kind())
            return false;
        // With no colon in the word the value is left open, and only name and kind have to agree.
        if (colon != std::string::npos && param.substr(colon + 1) != p.Text())
            return false;
    }
    // Fails a record that has more parameters than the line names.
    return i == r.parameters.size();
}

// Writes the record in the form that Matches reads, values included, so a reported event can be
// set beside its expected line.
std::string Shown(const EventRecord& r) {
    std::string text = r.service + " " + r.name;
    for (const auto& p : r.parameters)
        text += " " + p.name + "=" + p.Kind() + ":" + p.Text();
    return text;
}

} // namespace

// Counts problems and carries on, so one run reports them all. Exits with 0 when everything fits,
// 1 when there were problems and 2 for a wrong number of arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: analytics_catalogue_check DATA_FOLDER EXPECTED_FILE\n");
        return 2;
    }
    std::vector<EventRecord> records;
    std::ifstream log(std::string(argv[1]) + "/events.jsonl");
    int problems = 0;
    for (std::string line; std::getline(log, line);) {
        std::string error;
        auto r = EventRecord::FromJson(line, error);
        if (!r) {
            std::printf("not an event: %s (%s)\n", line.c_str(), error.c_str());
            ++problems;
            // An unreadable line is not kept and takes no place in the level sequence, whereas an
            // event that breaks the catalogue is still stored below and compared.
            continue;
        }
        if (std::string why = CatalogueProblem(*r); !why.empty()) {
            std::printf("%s: %s\n", Shown(*r).c_str(), why.c_str());
            ++problems;
        }
        records.push_back(*r);
    }
    std::vector<std::string> sequence, present;
    std::ifstream expected(argv[2]);
    for (std::string line; std::getline(expected, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // Searching backwards from position 0 tests only the start of the line; 8 is the length of
        // "present " with its space.
        if (line.rfind("present ", 0) == 0)
            present.push_back(line.substr(8));
        else
            sequence.push_back(line);
    }
    size_t next = 0;
    for (const auto& r : records) {
        if (!LevelEvent(r))
            continue;
        if (next >= sequence.size() || !Matches(sequence[next], r)) {
            std::printf("level event %zu is \"%s\", expected \"%s\"\n", next + 1, Shown(r).c_str(),
                        next < sequence.size() ? sequence[next].c_str() : "nothing more");
            ++problems;
        }
        // Advances after a mismatch too, so an extra event shifts all that follow: with A, B, C
        // expected and A, X, B, C logged, X, B and C are each reported, the last against "nothing
        // more".
        ++next;
    }
    // Only the first missing event is named and counted: with five expected and three logged, the
    // fourth is printed as one problem.
    if (next < sequence.size()) {
        std::printf("the log ends before the expected level event \"%s\"\n", sequence[next].c_str());
        ++problems;
    }
    for (const auto& want : present) {
        // Order and number do not matter here: one matching event anywhere in the log is enough,
        // and it may satisfy several lines.
        bool found = false;
        for (const auto& r : records)
            found = found || Matches(want, r);
        if (!found) {
            std::printf("no event matches \"%s\"\n", want.c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        std::printf("catalogue check: %d problems in %zu events\n", problems, records.size());
        return 1;
    }
    std::printf("catalogue check: %zu events, all of the catalogue; the %zu level events as expected\n",
                records.size(), sequence.size());
    return 0;
}
