#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace report {

// Made-up players of the game, for trying the report on logs of any size: each installs, plays a
// few sessions from level 1 on, wins, loses, takes hints, skips, quits somewhere, and sees the
// game's ads, sending the events the game sends with the parameters it sends. Seeded: the same
// seed gives the same log.
class SampleLog {
public:
    // Calls `line` with each event log line until `events` lines were made.
    static void Generate(uint64_t events, uint64_t seed, const std::function<void(const std::string&)>& line);
};

} // namespace report
