/*
 * Turns the command line into option fields and prints the help text. Parse looks each argument up
 * first in the engine's table, then in the game's, takes a value if the entry names one, and
 * stores it in a field or, for game options, in extra. It stops at the first bad argument with a
 * message in error, leaving the options before it already set. Help lists the same two tables.
 */
#include "engine/app/AppOptions.h"

#include "engine/app/DesignSpace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// The engine's own options, in the order --help lists them.
const std::vector<AppOptions::GameOption>& EngineOptions() {
    // A name listed here also needs a branch in Parse, or it is accepted there without effect. An
    // empty second field marks an option that takes no value.
    static const std::vector<AppOptions::GameOption> options = {
        {"headless", "", "no window: fixed 1/60 s frames as fast as the machine allows"},
        {"data-dir", "DIR", "where the preference store and the event log live"},
        {"script", "FILE", "play an input script (docs/headless.md)"},
        {"seed", "N", "seed the random source (headless default: 1)"},
        {"size", "WxH", "screen size in pixels (default: the game's design size)"},
        {"max-seconds", "S", "stop after S seconds of game time"},
        {"assets", "DIR", "the assets folder"},
        {"scene", "NAME", "start in assets/scenes/NAME.json instead of the game's first scene"},
        {"screenshot", "PATH", "write the last frame as PNG on exit"},
        {"sound", "", "headless with real mixing through SDL_mixer"},
        {"draw-all", "", "headless, draw every frame"},
        {"renderer", "gl|software", "the render device (default: the GAME_RENDERER variable, else chosen)"},
        {"help", "", "print these options and exit"},
    };
    return options;
}

// The whole text must be the number.
template <class T> bool Whole(std::string_view text, T& out) {
    // An empty text, a leading space, trailing characters or a number too large for T all fail,
    // and out then keeps its old value.
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // "720x1280" splits at index 3 into 720 and 1280. "720x1280x2" fails because the second part
    // is not wholly a number.
    return Whole(text.substr(0, x), w) && Whole(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 &&
           h <= 8192;
}

// The design size as --size writes it ("720x1280").
std::string DesignSizeText() {
    // Read at the time of the call, so DesignSpace must be set before Parse; Application::Init
    // does so.
    const glm::ivec2 size(DesignSpace::size());
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

const AppOptions::GameOption* Find(const std::vector<AppOptions::GameOption>& options,
                                   std::string_view name) {
    auto it = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

} // namespace

bool AppOptions::Parse(int argc, char** argv, const std::vector<GameOption>& gameOptions,
                       std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An argument without the dashes gets an empty name, which matches no engine option and so
        // ends as unknown.
        std::string_view name = arg.starts_with("--") ? arg.substr(2) : std::string_view();
        const GameOption* engineOption = Find(EngineOptions(), name);
        // An engine option hides a game option of the same name. A non-null gameOption later means
        // that the name is not the engine's.
        const GameOption* gameOption = engineOption ? nullptr : Find(gameOptions, name);
        const GameOption* option = engineOption ? engineOption : gameOption;
        if (!option) {
            error = "unknown option " + std::string(arg) + " (--help lists the options)";
            return false;
        }
        std::string_view text;
        if (!option->value.empty()) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value: " + option->value;
                return false;
            }
            // The next argument is taken even if it starts with a dash, so "--max-seconds -1"
            // reaches the range check below.
            text = argv[++i];
        }
        if (gameOption) {
            // Options without a value are stored as "1". A repeated option overwrites the earlier
            // one.
            extra[gameOption->name] = option->value.empty() ? "1" : std::string(text);
        } else if (name == "headless") {
            headless = true;
        } else if (name == "sound") {
            sound = true;
        } else if (name == "draw-all") {
            drawAll = true;
        } else if (name == "help") {
            // Parsing goes on after --help, so a bad option behind it still makes Parse fail.
            help = true;
        } else if (name == "data-dir") {
            dataDir = text;
        } else if (name == "script") {
            script = text;
        } else if (name == "assets") {
            assetsDir = text;
        } else if (name == "screenshot") {
            screenshot = text;
        } else if (name == "scene") {
            scene = text;
        } else if (name == "renderer") {
            renderer = text; // checked with GAME_RENDERER when the device is chosen
        } else if (name == "seed") {
            // The flag tells a given seed of 0 from no seed at all.
            seeded = Whole(text, seed);
            if (!seeded) {
                error = "--seed needs a whole number, not " + std::string(text);
                return false;
            }
        } else if (name == "size") {
            if (!ParseSize(text, width, height)) {
                error = "--size needs WIDTHxHEIGHT (each 1 to 8192), for example " + DesignSizeText() +
                        ", not " + std::string(text);
                return false;
            }
        } else if (name == "max-seconds") {
            // from_chars reads "inf" and "nan" as floating-point numbers, and nan would pass the
            // test for less than 0, hence isfinite.
            if (!Whole(text, maxSeconds) || !std::isfinite(maxSeconds) || maxSeconds < 0) {
                error = "--max-seconds needs a number of seconds, 0 or more, not " + std::string(text);
                return false;
            }
        }
    }
    return true;
}

std::string AppOptions::Help(const std::string& program, const std::vector<GameOption>& gameOptions) {
    std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
    auto add = [&text](const GameOption& o) {
        std::string left = "  --" + o.name + (o.value.empty() ? "" : " " + o.value);
        // Pads to column 26 but keeps at least two spaces before the help: "  --headless" grows
        // from 12 to 26 characters, while a left part of 30 becomes 32.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + o.help + "\n";
    };
    for (const auto& o : EngineOptions())
        add(o);
    for (const auto& o : gameOptions)
        add(o);
    return text;
}

} // namespace engine
