/*
 * Loads the service settings in two layers into one object: the game's asset file first, then the
 * optional override file. Each failure is logged and loading goes on, so the caller gets usable
 * settings even when both files fail.
 */
#include "game/analytics/AnalyticsSettings.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace game {

std::string AnalyticsSettings::DefaultPath() {
    return engine::Assets::Resolve("services/analytics.json");
}

std::string AnalyticsSettings::OverridePath() {
    // The application is asked for only if it exists, so settings can be loaded without one.
    if (engine::Application::Exists()) {
        const auto& extra = engine::Application::Get().options().extra;
        if (auto it = extra.find("analytics"); it != extra.end()) {
            return it->second;
        }
    }
    return {};
}

engine::AnalyticsServiceSettings AnalyticsSettings::Load() {
    engine::AnalyticsServiceSettings settings;
    std::string error;
    std::string game = DefaultPath();
    if (game.empty()) {
        engine::Log::Error("No analytics settings file (assets/services/analytics.json): the services run on "
                           "their defaults");
    } else if (!engine::AnalyticsServiceSettings::Load(game, settings, error)) {
        engine::Log::Error("{0}; the analytics services run on their defaults", error);
    }
    // Runs even when the game's file failed; the override then applies on top of the defaults.
    if (std::string path = OverridePath();
        !path.empty() && !engine::AnalyticsServiceSettings::Load(path, settings, error)) {
        engine::Log::Error("{0}; the analytics services keep the game's settings", error);
    }
    return settings;
}

} // namespace game
