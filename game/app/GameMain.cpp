#include "game/app/GameMain.h"

#include "game/app/GameComponents.h"
#include "game/core/GlobalController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace game {

namespace {

int LevelOption(const engine::AppOptions& options) {
    auto it = options.extra.find("level");
    int level = 0;
    if (it != options.extra.end()) {
        const std::string& text = it->second;
        auto r = std::from_chars(text.data(), text.data() + text.size(), level);
        if (r.ec != std::errc() || level < 1) {
            engine::Log::Error("--level needs a level number of 1 or more, not {0}", text);
            level = 0;
        }
    }
    return level;
}

// "result: win level=N" for the last level that ended, or "result: none" with the current level.
void PrintResult() {
    using Outcome = StageController::Outcome;
    Outcome outcome = StageController::LastOutcome;
    int level = outcome == Outcome::None ? GlobalController::CurrentLevelIndex : StageController::LastOutcomeLevel;
    const char* text = outcome == Outcome::Win ? "win" : outcome == Outcome::Lose ? "lose" : "none";
    std::printf("result: %s level=%d\n", text, level);
    std::fflush(stdout);
}

} // namespace

int RunGame(int argc, char** argv, std::function<void(engine::Application&)> beforeExit) {
    // Static run state belongs to a process; tests run several games in one.
    GlobalController::ResetStatics();
    StageController::IsStart = false;
    StageController::LastOutcome = StageController::Outcome::None;
    StageController::LastOutcomeLevel = 0;
    LevelController::TemplateOverride.clear();

    engine::Application app;
    engine::Application::Game game;
    game.title = "Tricky Puzzle";
    game.firstScene = "Splash";
    game.registerComponents = [] { RegisterGameComponents(); };
    int launched = 0;
    game.onStart = [&launched](engine::Application& application) {
        // The stage camera shows 10 world units over 1920 design pixels.
        engine::Sprite::SetDefaultPixelsPerUnit(engine::Sprite::kGamePixelsPerUnit);
        engine::Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
        launched = LevelOption(application.options());
        StageController::LaunchLevel = launched;
        auto it = application.options().extra.find("template");
        if (it != application.options().extra.end()) {
            LevelController::TemplateOverride = it->second;
        }
    };
    game.onExit = [&](engine::Application& application, int) {
        if (beforeExit) {
            beforeExit(application);
        }
        if (launched > 0) {
            PrintResult();
        }
    };
    return app.Run(argc, argv, game);
}

} // namespace game
