#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Command-line options of the game executable (docs/headless.md).
struct AppOptions {
    bool headless = false;
    std::string dataDir;      // preference store and event log; default: the user's data folder
    std::string script;       // input script to play
    std::string assetsDir;    // default: assets/ beside the executable or in its source tree
    std::string screenshot;   // write the last frame here on exit
    std::string scene;        // start in this scene instead of the game's first one
    uint64_t seed = 1;
    bool seeded = false;
    int width = 0, height = 0; // --size WxH
    float maxSeconds = -1;     // game-time limit; negative: none
    bool sound = false;        // headless: play through SDL_mixer (any SDL audio driver) instead of silently
    bool drawAll = false;      // headless: draw every frame, not only the captured ones
    std::string renderer;      // --renderer gl|software; empty: the GAME_RENDERER variable, else chosen
    std::map<std::string, std::string> extra; // options the game defines (--level 3 gives {"level", "3"})

    bool hasScript() const { return !script.empty(); }
    // Parses argv; false (and `error` says why) on an unknown or malformed option.
    bool Parse(int argc, char** argv, std::string& error);
};

} // namespace engine
