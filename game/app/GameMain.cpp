#include "game/app/GameMain.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Renderer.h"

#include "game/app/GameComponents.h"
#include "game/app/HeadlessHaptics.h"
#include "game/app/ResetRun.h"
#include "game/core/Constants.h"
#include "game/core/GameDesign.h"
#include "game/core/GlobalController.h"
#include "game/core/Language.h"
#include "game/haptics/HapticController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace game {

namespace {

// The level number of `--name N`, or 0 when the option is absent. CheckOptions has made sure it
// is a whole number from 1 to Constants::MaxLevel.
int LevelOption(const engine::AppOptions& options, const char* name) {
    auto it = options.extra.find(name);
    int level = 0;
    if (it != options.extra.end()) {
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), level);
    }
    return level;
}

// Why the value of `--name` is no level number, or empty when it is one (or absent).
std::string BadLevel(const engine::AppOptions& options, const char* name) {
    auto it = options.extra.find(name);
    if (it == options.extra.end()) {
        return {};
    }
    const std::string& text = it->second;
    int level = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), level);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || level < 1 ||
        level > Constants::MaxLevel) {
        return "--" + std::string(name) + " needs a level number from 1 to " +
               std::to_string(Constants::MaxLevel) + ", not " + text;
    }
    return {};
}

bool TemplateEscapes(const std::string& path) {
    return path.empty() || path.front() == '/' || path == ".." || path.rfind("../", 0) == 0 ||
           path.find("/../") != std::string::npos ||
           (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

// The `--template` path, kept inside the resources folder: an absolute path or a ".." part is
// refused (logged) and the catalogue plays.
std::string TemplateOption(const engine::AppOptions& options) {
    auto it = options.extra.find("template");
    if (it == options.extra.end()) {
        return {};
    }
    const std::string& path = it->second;
    if (TemplateEscapes(path)) {
        engine::Log::Error("--template needs a path inside the resources folder, not '{0}'", path);
        return {};
    }
    return path;
}

std::string CheckOptions(const engine::AppOptions& options) {
    for (const char* name : {"level", "special"}) {
        if (std::string error = BadLevel(options, name); !error.empty()) {
            return error;
        }
    }
    if (auto language = options.extra.find("language");
        language != options.extra.end() && language->second != "en" && language->second != "zh") {
        return "--language needs en or zh, not '" + language->second + "'";
    }
    return {};
}

// "result: win level=N" (or "special=N") for the last level that ended, or "result: none" with
// the level that was launched.
void PrintResult(bool special, int launched) {
    using Outcome = StageController::Outcome;
    Outcome outcome = StageController::LastOutcome;
    if (outcome != Outcome::None) {
        special = StageController::LastOutcomeSpecial;
    }
    int level = outcome != Outcome::None ? StageController::LastOutcomeLevel
                : special                ? launched
                                         : GlobalController::CurrentLevelIndex;
    const char* text = outcome == Outcome::Win ? "win" : outcome == Outcome::Lose ? "lose" : "none";
    std::printf("result: %s %s=%d\n", text, special ? "special" : "level", level);
    std::fflush(stdout);
}

} // namespace

int RunGame(int argc, char** argv, std::function<void(engine::Application&)> beforeExit) {
    // Static run state belongs to a process; tests run several games in one.
    ResetRun();

    engine::Application app;
    engine::Application::Game game;
    game.title = "Tricky Puzzle";
    game.firstScene = "Splash";
    game.designSize = {GameDesign::Width, GameDesign::Height};
    game.pixelsPerUnit = GameDesign::PixelsPerUnit;
    game.registerComponents = [] { RegisterGameComponents(); };
    game.options = {
        {"level", "N", "play main level N straight after the splash"},
        {"special", "N", "play special level N of the special catalogue"},
        {"template", "PATH",
         "with --level: play assets/resources/PATH.json in place of the catalogue's level"},
        {"ads", "FILE", "what the simulated ad networks do (docs/ads.md)"},
        {"analytics", "FILE", "the analytics services' settings (docs/analytics.md)"},
        {"language", "en|zh", "the language of every text for this run, stored nowhere (docs/languages.md)"},
    };
    game.checkOptions = CheckOptions;
    int launched = 0;
    int launchedSpecial = 0;
    HeadlessHaptics headlessHaptics;
    game.onStart = [&](engine::Application& application) {
        engine::Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
        // A service a test installed stays; the haptic controller installs the rumble only when none is.
        if (application.options().headless && HapticController::Backend() == nullptr) {
            HapticController::SetBackend(&headlessHaptics);
        }
        launched = LevelOption(application.options(), "level");
        launchedSpecial = launched > 0 ? 0 : LevelOption(application.options(), "special");
        StageController::LaunchLevel = launched;
        StageController::LaunchSpecial = launchedSpecial;
        LevelController::TemplateOverride = TemplateOption(application.options());
        const auto& extra = application.options().extra;
        auto language = extra.find("language");
        Language::Start(language != extra.end() ? language->second : "", !application.options().headless);
        // The template is read and built on a worker thread while the splash plays (after the
        // language, which picks the variants of its pictures).
        LevelController::PrefetchTemplate(launched, 0);
        // The game scene the splash loads is parsed on a worker thread while the splash starts (after
        // the language, which picks the variants of its files).
        engine::SceneLoader::PrefetchScene("Game");
    };
    game.onExit = [&](engine::Application& application, int) {
        // Closing the game on a won level is a way out of it too: its coins are paid while the
        // data controller and the preference store are still there.
        if (StageController::Instance) {
            StageController::Instance->PayEarning();
        }
        if (beforeExit) {
            beforeExit(application);
        }
        if (launched > 0 || launchedSpecial > 0) {
            PrintResult(launchedSpecial > 0, launchedSpecial);
        }
    };
    const int status = app.Run(argc, argv, game);
    if (HapticController::Backend() == &headlessHaptics) {
        HapticController::SetBackend(nullptr);
    }
    return status;
}

} // namespace game
