/*
 * Turns the command line into option fields, or into one error message. Parse walks the arguments
 * once, from left to right; options that take a value pull in the next argument, and numbers and
 * comma lists go through the two helpers. It stops at the first bad argument and returns false,
 * with the fields set so far left changed. The caller must pass `error` in empty, because several
 * branches keep any text already in it.
 */
#include "PreviewOptions.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace {

// Empty items are dropped, so "a,,b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    // The braces matter: with parentheses this line would declare a function instead of a stream.
    std::stringstream in{std::string(text)};
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

// Succeeds only if the number uses up the whole text: "12x", an empty text, a leading space or a
// value out of range for T fail. `out` may change even on failure, as "12x" stores 12 before the
// end check.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

// Returns a string literal, so the caller must not free it. The defaults quoted in it are not set
// by Parse; keep the two in step.
const char* PreviewOptions::Usage() {
    return "usage: skeleton_preview SKELETON.json [options]\n"
           "  --out FILE.png        where the picture goes (default preview.png)\n"
           "  --anim A[,B,...]      animations, one row each (default: all of the file)\n"
           "  --time T[,T2,...]     seconds to pose at, one column each\n"
           "  --frames N            N columns spread from 0 to each animation's end (default 1)\n"
           "  --skin NAME           skin to show over the default skin\n"
           "  --from A              play A (looping) first; each row's animation fades in over it\n"
           "  --from-time T         seconds A plays before the switch (default 0)\n"
           "  --mix S               seconds of that fade (default 0.2)\n"
           "  --cell WxH            size of one picture in pixels (default 320x400)\n"
           "  --scale S             pixels per skeleton unit (default: fit every pose)\n"
           "  --bones               draw the bones over the art\n"
           "  --flip                mirror the skeleton horizontally\n"
           "  --assets DIR          assets folder (default: found from the executable)\n"
           "  --baked DIR           baked art folder (default: the build's baked folder)\n";
}

bool PreviewOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves the loop's own `i` forward, so the value is not read again as an option. It takes
        // the next argument whatever it looks like, even one that starts with dashes.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Does not end the loop: a bad argument after --help still makes Parse fail.
            help = true;
        } else if (arg == "--bones") {
            drawBones = true;
        } else if (arg == "--flip") {
            flipX = true;
        } else if (arg == "--out" || arg == "--skin" || arg == "--assets" || arg == "--baked" ||
                   arg == "--from") {
            if (!value(v)) {
                return false;
            }
            // bakedDir is the fallback, so an option added to the condition above needs its own
            // arm here, or its value would land there.
            std::string& target = arg == "--out"      ? output
                                  : arg == "--skin"   ? skin
                                  : arg == "--assets" ? assetsDir
                                  : arg == "--from"   ? mixFrom
                                                      : bakedDir;
            target = v;
        } else if (arg == "--from-time" || arg == "--mix") {
            float& target = arg == "--mix" ? mix : mixFromTime;
            if (!value(v) || !ParseNumber(v, target) || target < 0) {
                // Keeps the "needs a value" text if value() failed; otherwise the number was
                // malformed or negative.
                error = error.empty() ? std::string(arg) + " needs a time in seconds" : error;
                return false;
            }
        } else if (arg == "--anim") {
            if (!value(v)) {
                return false;
            }
            animations = SplitList(v);
        } else if (arg == "--time") {
            if (!value(v)) {
                return false;
            }
            // A repeated --time replaces the earlier list instead of adding to it.
            times.clear();
            for (const std::string& item : SplitList(v)) {
                float t = 0;
                if (!ParseNumber(item, t) || t < 0) {
                    error = "--time: \"" + item + "\" is not a time in seconds";
                    return false;
                }
                times.push_back(t);
            }
        } else if (arg == "--frames") {
            if (!value(v) || !ParseNumber(v, frames) || frames < 1 || frames > 64) {
                error = error.empty() ? "--frames needs a count from 1 to 64" : error;
                return false;
            }
        } else if (arg == "--scale") {
            if (!value(v) || !ParseNumber(v, scale) || scale <= 0) {
                error = error.empty() ? "--scale needs a positive number" : error;
                return false;
            }
        } else if (arg == "--cell") {
            if (!value(v)) {
                return false;
            }
            // For "320x400" x is 3, which leaves "320" and "400". The npos test must come first,
            // since npos + 1 wraps to 0. "320x" fails too, as its second half is empty.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), cellWidth) ||
                !ParseNumber(v.substr(x + 1), cellHeight) || cellWidth < 16 || cellHeight < 16 ||
                cellWidth > 4096 || cellHeight > 4096) {
                error = "--cell needs WxH, each from 16 to 4096";
                return false;
            }
        } else if (!arg.starts_with("--") && skeleton.empty()) {
            skeleton = arg;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // Checked after the loop, so the file may stand anywhere among the options; --help alone needs
    // none.
    if (skeleton.empty() && !help) {
        error = "no skeleton file given";
        return false;
    }
    return true;
}
