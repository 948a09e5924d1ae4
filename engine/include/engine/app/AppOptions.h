#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Command-line options of the game executable (docs/headless.md).
struct AppOptions {
    // An option the game adds ("--level N"): its name without the dashes, what its value is
    // called ("" for a flag) and one line of help.
    struct GameOption {
        std::string name;
        std::string value;
        std::string help;
    };

    bool headless = false;
    std::string dataDir;    // preference store and event log; default: the user's data folder
    std::string script;     // input script to play
    std::string assetsDir;  // default: assets/ beside the executable or in its source tree
    std::string screenshot; // write the last frame here on exit
    std::string scene;      // start in this scene instead of the game's first one
    uint64_t seed = 1;
    bool seeded = false;
    int width = 0, height = 0; // --size WxH
    float maxSeconds = -1;     // game-time limit; negative: none
    bool sound = false;        // headless: play through SDL_mixer (any SDL audio driver) instead of silently
    bool drawAll = false;      // headless: draw every frame, not only the captured ones
    std::string renderer;      // --renderer gl|software; empty: the GAME_RENDERER variable, else chosen
    bool help = false;         // --help: print the options and stop
    std::map<std::string, std::string> extra; // the game's options (--level 3 gives {"level", "3"})

    bool hasScript() const { return !script.empty(); }
    // Parses argv; false (and `error` names the option and says why) on an unknown option, a
    // missing value or a malformed one. Game options are known by `gameOptions`.
    bool Parse(int argc, char** argv, const std::vector<GameOption>& gameOptions, std::string& error);
    // The text --help prints: every option with its help line.
    static std::string Help(const std::string& program, const std::vector<GameOption>& gameOptions);
};

} // namespace engine
