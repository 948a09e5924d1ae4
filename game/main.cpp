// The game executable: `game` opens the window; `game --headless ...` plays an input script
// (docs/headless.md). `game --level N` starts main level N straight after the splash and, at the
// end, prints "result: win|lose|none level=N" for the last level played.
#include "game/app/GameComponents.h"
#include "game/core/GlobalController.h"
#include "game/stage/StageController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <charconv>
#include <cstdio>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
    engine::Application app;
    engine::Application::Game game;
    game.title = "Tricky Puzzle";
    game.firstScene = "Splash";
    game.registerComponents = [] { game::RegisterGameComponents(); };
    int launched = 0;
    game.onStart = [&launched](engine::Application& application) {
        // The stage camera shows 10 world units over 1920 design pixels.
        engine::Sprite::SetDefaultPixelsPerUnit(engine::Sprite::kGamePixelsPerUnit);
        engine::Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
        launched = LevelOption(application.options());
        game::StageController::LaunchLevel = launched;
    };
    game.onExit = [&launched](engine::Application&, int) {
        if (launched == 0) {
            return;
        }
        using Outcome = game::StageController::Outcome;
        Outcome outcome = game::StageController::LastOutcome;
        int level = outcome == Outcome::None ? game::GlobalController::CurrentLevelIndex
                                             : game::StageController::LastOutcomeLevel;
        const char* text = outcome == Outcome::Win ? "win" : outcome == Outcome::Lose ? "lose" : "none";
        std::printf("result: %s level=%d\n", text, level);
        std::fflush(stdout);
    };
    return app.Run(argc, argv, game);
}
