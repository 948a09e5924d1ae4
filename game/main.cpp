// The game executable: `game` opens the window; `game --headless ...` plays an input script
// (docs/headless.md). `--scene NAME` starts in another scene (the engine's demo: `--scene Demo`).
#include "game/app/GameComponents.h"

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

int main(int argc, char** argv) {
    engine::Application app;
    engine::Application::Game game;
    game.title = "Tricky Puzzle";
    game.firstScene = "Demo";
    game.registerComponents = [] { game::RegisterGameComponents(); };
    game.onStart = [](engine::Application&) {
        // The stage camera shows 10 world units over 1920 design pixels.
        engine::Sprite::SetDefaultPixelsPerUnit(engine::Sprite::kGamePixelsPerUnit);
        engine::Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
    };
    return app.Run(argc, argv, game);
}
