#include "engine/app/AppOptions.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    return a.ec == std::errc() && b.ec == std::errc() && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}
} // namespace

bool AppOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--sound") {
            sound = true;
        } else if (arg == "--draw-all") {
            drawAll = true;
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--assets" || arg == "--screenshot" ||
                   arg == "--seed" || arg == "--size" || arg == "--max-seconds" || arg == "--scene" || arg == "--renderer") {
            const char* v = value();
            if (!v) {
                return false;
            }
            std::string_view text = v;
            if (arg == "--data-dir") dataDir = v;
            else if (arg == "--script") script = v;
            else if (arg == "--assets") assetsDir = v;
            else if (arg == "--screenshot") screenshot = v;
            else if (arg == "--scene") scene = v;
            else if (arg == "--renderer") renderer = v;
            else if (arg == "--seed") {
                seeded = std::from_chars(text.data(), text.data() + text.size(), seed).ec == std::errc();
                if (!seeded) {
                    error = "--seed needs a whole number";
                    return false;
                }
            } else if (arg == "--size") {
                if (!ParseSize(text, width, height)) {
                    error = "--size needs WIDTHxHEIGHT, for example 1080x1920";
                    return false;
                }
            } else if (arg == "--max-seconds") {
                auto r = std::from_chars(text.data(), text.data() + text.size(), maxSeconds);
                if (r.ec != std::errc()) {
                    error = "--max-seconds needs a number";
                    return false;
                }
            }
        } else if (arg.starts_with("--") && arg.size() > 2) {
            // A game option: "--name value" (or a flag when no value follows).
            std::string name(arg.substr(2));
            if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
                extra[name] = argv[++i];
            } else {
                extra[name] = "1";
            }
        } else {
            error = "unknown argument " + std::string(arg);
            return false;
        }
    }
    return true;
}

} // namespace engine
