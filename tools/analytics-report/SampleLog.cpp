/*
 * Makes up an event log by letting random players play one after another until a given number of
 * lines is out. Generate owns the random generator and the count of events left and lends both to
 * a Player, which runs its sessions and levels and passes its events through Send. Send counts the
 * event down, moves the player's clock and hands the JSON line to the callback. Players draw from
 * the same generator in turn, so adding, removing or reordering a single draw changes the rest of
 * the log for a given seed. Times rise within a player, not from one player to the next.
 */
#include "SampleLog.h"

#include "engine/services/EventRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace report {

namespace {

using engine::EventParameter;
using Clock = std::chrono::system_clock;

// A player who gets past this level is done, even with sessions left.
constexpr int kLevels = 30;

// Pads with zeros to three digits, so 7 becomes "007"; the result goes into event names and level
// parameters alike.
std::string L3(int level) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", level);
    return buffer;
}

class Player {
public:
    Player(std::mt19937_64& random, Clock::time_point start, uint64_t& left,
           const std::function<void(const std::string&)>& line)
        : random_(random), now_(start), left_(left), line_(line) {
        user_ = Id();
    }

    // The level carries over from one session to the next. With at most eight levels a session,
    // three sessions reach level 24 at best, so the last levels need a fourth.
    void Play() {
        int level = 1;
        std::uniform_int_distribution<int> sessions(1, 4);
        for (int s = sessions(random_); s > 0 && level <= kLevels && left_ > 0; --s) {
            session_ = Id();
            Send("analytics", "app_open", {});
            for (int played = 0; played < 8 && level <= kLevels && left_ > 0; ++played) {
                if (!PlayLevel(level))
                    return; // quit the game
                ++level;
            }
            // The draw is cut to whole hours, so the next session starts 6 to 35 hours later.
            now_ += std::chrono::hours(6 + static_cast<int>(Uniform(0, 30)));
        }
    }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    // Two 64-bit draws written as 32 hex digits, which fit the buffer with their closing zero.
    std::string Id() {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                      static_cast<unsigned long long>(random_()));
        return buffer;
    }

    // Does nothing once the budget is used up, so callers need no check between events. The log
    // then simply stops, possibly in the middle of a level.
    void Send(const char* service, const std::string& name, std::vector<EventParameter> parameters) {
        if (left_ == 0)
            return;
        --left_;
        now_ += std::chrono::milliseconds(static_cast<int64_t>(Uniform(50, 900)));
        line_(engine::EventRecord{now_, user_, session_, service, name, std::move(parameters)}.ToJson());
    }

    void Attribution(const std::string& name, std::vector<EventParameter> values = {}) {
        values.push_back({"af_currency", "USD"});
        Send("attribution", name, std::move(values));
    }

    // One paid impression, reported by the mediation to analytics and attribution.
    void Impression(const char* format, const std::string& placement, double lo, double hi) {
        // Drawn once for the three events below, so analytics and attribution agree on the amount
        // of this impression.
        double revenue = Uniform(lo, hi);
        static const char* kNetworks[] = {"AppLovin", "Unity Ads", "Mintegral", "ironSource", "Pangle"};
        std::string network = kNetworks[random_() % 5];
        std::string unit = std::string("max-") + format;
        std::vector<EventParameter> p{{"ad_platform", "max"}, {"ad_source", network}, {"ad_unit_name", unit},
                                      {"ad_format", format},  {"currency", "USD"},    {"country", "US"},
                                      {"value", revenue}};
        Send("analytics", "ad_impression", p);
        Send("analytics", "ad_impression_abi", p);
        char value[32];
        // The same amount as text, with up to six significant digits, sent beside the number.
        std::snprintf(value, sizeof value, "%.6g", revenue);
        Send("attribution", "ad_revenue",
             {{"monetization_network", network},
              {"mediation_network", "ApplovinMax"},
              {"revenue", revenue},
              {"revenue_currency", "USD"},
              {"ad_platform", "applovin"},
              {"ad_source", network},
              {"ad_unit_name", unit},
              {"ad_format", format},
              {"placement", placement},
              {"value", value},
              {"currency", "USD"}});
    }

    void Rewarded(const std::string& placement) {
        Attribution("af_rewarded_quizline");
        Attribution("af_rewarded_displayed");
        Send("analytics", "ad_reward_show", {{"placement", placement}});
        Impression("REWARDED", placement, 0.01, 0.04);
        Send("analytics", "ad_reward_complete", {{"placement", placement}});
    }

    void Interstitial(const std::string& placement) {
        Attribution("af_inters_quizline");
        Attribution("af_inters_displayed");
        Send("analytics", "ad_inter_show", {{"placement", placement}});
        Impression("INTER", placement, 0.005, 0.02);
    }

    // False when the player gives up on the game at this level.
    bool PlayLevel(int level) {
        const std::string l3 = L3(level);
        const double hard = level % 5 == 0 ? 0.35 : 0.0;
        // Every fifth level is much harder: level 4 is won with a chance of 0.71, level 5 with
        // 0.35. Level 30 would come to 0.10 and is raised to 0.2, so late levels can still be won.
        const double winChance = std::clamp(0.75 - 0.01 * level - hard, 0.2, 0.9);
        int attempts = 0;
        while (left_ > 0) {
            Send("analytics", "checkpoint_" + l3, {{"", ""}});
            Impression("BANNER", "", 0.0005, 0.002);
            // The exponential makes short attempts common and long ones rare: about 4 to 25
            // seconds, plus one second per level number.
            int64_t seconds = static_cast<int64_t>(std::lround(std::exp(Uniform(1.5, 3.2)) + level));
            if (Chance(0.12)) {
                Rewarded("Hint");
                Send("analytics", "hint_level_" + l3, {{"level", l3}});
            }
            if (Chance(winChance)) {
                Send("analytics", "level_complete", {{"level", l3}, {"timeplayed", seconds}});
                Send("analytics", "complete_level_" + l3, {{"level", l3}, {"timeplayed", seconds}});
                Attribution("af_level_achieved", {{"af_level", l3}});
                if (level % 10 == 0)
                    Attribution("af_level_achieved_" + std::to_string(level), {{"af_level", l3}});
                if (level % 2 == 0)
                    Interstitial("NextLevel");
                // Even after a win, 4 in 100 players stop for good; the events of the level are
                // already sent by then.
                return !Chance(0.04);
            }
            // The count is raised further down, so the first failure reports 0 and the second 1.
            Send("analytics", "level_fail", {{"level", l3}, {"failcount", std::int64_t{attempts}}});
            Send("analytics", "fail_level_" + l3, {{"level", l3}, {"timeplayed", seconds}});
            if (Chance(0.15))
                return false;
            if (Chance(0.2)) {
                Rewarded("SkipLevel");
                Send("analytics", "skip_" + l3,
                     {{"playtime", seconds}, {"attempts", std::int64_t{attempts}}});
                // A skipped level counts as passed, so Play goes on to the next one.
                return true;
            }
            ++attempts;
            if (attempts % 2 == 0)
                Interstitial("Restart");
        }
        // Reached when the budget runs out between attempts; Play then stops as it does for a
        // player who quits.
        return false;
    }

    std::mt19937_64& random_;
    Clock::time_point now_;
    uint64_t& left_;
    const std::function<void(const std::string&)>& line_;
    std::string user_, session_;
};

} // namespace

void SampleLog::Generate(uint64_t events, uint64_t seed,
                         const std::function<void(const std::string&)>& line) {
    std::mt19937_64 random(seed);
    // Installs spread over four weeks from a fixed day.
    const Clock::time_point start = Clock::time_point(std::chrono::seconds(1798020902));
    uint64_t left = events;
    // Comes to an end because a new player sends at least app_open, which takes one off the count.
    // Zero events give no line.
    while (left > 0) {
        Clock::time_point installed = start + std::chrono::seconds(random() % (28 * 86400));
        Player(random, installed, left, line).Play();
    }
}

} // namespace report
