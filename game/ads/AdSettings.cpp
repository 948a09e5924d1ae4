/*
 * Builds a network's settings in layers: the defaults, the game's file, then the `--ads` file.
 * Load also writes the shared device region.
 */
#include "game/ads/AdSettings.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include "game/core/GlobalController.h"

namespace game {

std::string AdSettings::DefaultPath() {
    return engine::Assets::Resolve("services/ads.json");
}

std::string AdSettings::OverridePath() {
    // Get needs a running application, so without one there is no override.
    if (engine::Application::Exists()) {
        const auto& extra = engine::Application::Get().options().extra;
        if (auto it = extra.find("ads"); it != extra.end()) {
            return it->second;
        }
    }
    return {};
}

engine::AdServiceSettings AdSettings::Load(const std::string& section) {
    engine::AdServiceSettings settings;
    settings.name = section;
    // The game's file, then what `--ads` changes of it; a bad file changes nothing.
    std::string error;
    std::string game = DefaultPath();
    if (game.empty()) {
        engine::Log::Error(
            "No ad settings file (assets/services/ads.json): the {0} network plays its defaults", section);
    } else if (!engine::AdServiceSettings::Load(game, section, settings, error)) {
        engine::Log::Error("{0}; the {1} network plays its defaults", error, section);
    }
    // Loads into the same settings object, on top of what the game's file set. An empty path skips
    // this step.
    if (std::string path = OverridePath();
        !path.empty() && !engine::AdServiceSettings::Load(path, section, settings, error)) {
        engine::Log::Error("{0}; the {1} network keeps the game's ad settings", error, section);
    }
    // The region is shared by all networks: a section that names none leaves it alone, and the
    // last loaded one that does wins.
    if (!settings.deviceRegion.empty()) {
        GlobalController::DeviceRegion = settings.deviceRegion;
    }
    return settings;
}

uint64_t AdSettings::Seed() {
    // Without an application the seed is fixed, so runs repeat.
    return engine::Application::Exists() ? engine::Application::Get().options().seed : 1;
}

} // namespace game
