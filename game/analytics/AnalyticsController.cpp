#include "game/analytics/AnalyticsController.h"

#include "game/stage/StageController.h"

#include "engine/core/Log.h"

namespace game {

void AnalyticsController::Send(LoggedEvent event) {
    std::string text = event.name;
    for (const auto& [k, v] : event.parameters) {
        text += " " + k + "=" + v;
    }
    engine::Log::Info("Analytics event: {0}", text);
    events_.push_back(std::move(event));
}

bool AnalyticsController::Logged(const std::string& name) const {
    for (const auto& e : events_) {
        if (e.name == name) return true;
    }
    return false;
}

void AnalyticsController::LogCustomEvent(const std::string& name, const std::string& param, const std::string& value) {
    Send({name, {{param, value}}});
}

void AnalyticsController::LogLevelComplete(int level, int playtime, int) {
    std::string l3 = StageController::LevelText(level);
    Send({"level_complete", {{"level", l3}, {"timeplayed", std::to_string(playtime)}}});
    Send({"complete_level_" + l3, {{"level", l3}, {"timeplayed", std::to_string(playtime)}}});
    engine::Log::Info("Firebase Log Level Complete: level_{0}", l3);
}

void AnalyticsController::LogLevelFail(int level, int playtime, int numAttempts) {
    std::string l3 = StageController::LevelText(level);
    Send({"level_fail", {{"level", l3}, {"failcount", std::to_string(numAttempts)}}});
    Send({"fail_level_" + l3, {{"level", l3}, {"timeplayed", std::to_string(playtime)}}});
}

void AnalyticsController::LogLevelSkip(int level, int playtime, int numAttempts) {
    Send({"skip_" + StageController::LevelText(level),
          {{"playtime", std::to_string(playtime)}, {"attempts", std::to_string(numAttempts)}}});
}

} // namespace game
