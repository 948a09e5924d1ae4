#pragma once

#include "game/app/GameMain.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Plays the game in this process, headless, with `script` written into the folder `dir` (its
// store in dir/data) and the level scripts' ad settings (no app-open ad at the splash screen),
// `extra` options after those; `beforeExit` looks at the game as it stops. The game's exit status.
inline int PlayInProcess(const std::string& dir, const std::string& script,
                         const std::vector<std::string>& extra,
                         std::function<void(engine::Application&)> beforeExit = {}) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << script;
    std::vector<std::string> args = {"game",       "--headless",
                                     "--assets",   GAME_ASSETS,
                                     "--data-dir", dir + "/data",
                                     "--script",   dir + "/script.txt",
                                     "--ads",      GAME_ASSETS "/../tests/levels/ads.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return game::RunGame(static_cast<int>(argv.size()), argv.data(), std::move(beforeExit));
}
