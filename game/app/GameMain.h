#pragma once

#include <functional>

namespace engine {
class Application;
}

namespace game {

// The game's process: the engine application with the game's scenes, components and options.
// `beforeExit` runs once the script or the time limit has ended, before anything is torn down
// (tests read the game's state there).
int RunGame(int argc, char** argv, std::function<void(engine::Application&)> beforeExit = {});

} // namespace game
