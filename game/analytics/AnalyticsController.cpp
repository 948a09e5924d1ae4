#include "game/analytics/AnalyticsController.h"

#include "game/stage/StageController.h"

#include "engine/core/Log.h"

namespace game {

namespace {
// Ad unit identifiers are account data: the log shows only enough of them to tell them apart.
std::string LogText(const AnalyticsParameter& p) {
    std::string text = p.Text();
    if (p.name == "ad_unit_name" && text.size() > 4) {
        return "..." + text.substr(text.size() - 4);
    }
    return text;
}
} // namespace

void AnalyticsController::Send(LoggedEvent event) {
    std::string text = event.name;
    for (const auto& p : event.parameters) {
        text += " " + p.name + "=" + LogText(p);
    }
    engine::Log::Info("Analytics event: {0}", text);
    events_.push_back(std::move(event));
}

bool AnalyticsController::Logged(const std::string& name) const { return Last(name) != nullptr; }

const AnalyticsController::LoggedEvent* AnalyticsController::Last(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

void AnalyticsController::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Send({name, std::move(parameters)});
}

void AnalyticsController::LogCustomEvent(const std::string& name, const std::string& param, const std::string& value) {
    Send({name, {{param, value}}});
}

void AnalyticsController::LogLevelComplete(int level, int playtime, int) {
    std::string l3 = StageController::LevelText(level);
    Send({"level_complete", {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
    Send({"complete_level_" + l3, {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
    engine::Log::Info("Firebase Log Level Complete: level_{0}", l3);
}

void AnalyticsController::LogLevelFail(int level, int playtime, int numAttempts) {
    std::string l3 = StageController::LevelText(level);
    Send({"level_fail", {{"level", l3}, {"failcount", std::int64_t{numAttempts}}}});
    Send({"fail_level_" + l3, {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
}

void AnalyticsController::LogLevelSkip(int level, int playtime, int numAttempts) {
    Send({"skip_" + StageController::LevelText(level),
          {{"playtime", std::int64_t{playtime}}, {"attempts", std::int64_t{numAttempts}}}});
}

} // namespace game
