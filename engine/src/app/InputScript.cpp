/*
 * Plays a text script of input as if a player had made it, one frame per call. Parse turns the
 * text into commands and checks verbs, word counts and key names; numbers, points and object names
 * are checked only when a command is due. BeforeFrame then has Expand turn that command into
 * either a few queued frames or a motion whose frames MotionFrame makes one by one, and injects
 * the next frame into Input. Fingers put down by the script stay in held_ across commands, so
 * later frames go on pressing them. Load or Parse must succeed before frames are played.
 */
#include "engine/app/InputScript.h"

#include "engine/app/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {
// Script times become frame counts at this fixed rate, whatever the real frame rate is.
constexpr float kFps = 60;

// Beyond these a script is surely wrong; clamping keeps every cast and sum defined.
constexpr double kMaxFrames = 1e12;    // about 500 years of game time
constexpr float kMaxCoordinate = 1e5f; // design pixels, in both directions
constexpr int kLastFinger = 9;
constexpr float kMaxWheelSteps = 1000;

// A finite number, the whole text.
bool ToFloat(const std::string& s, float& out) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer check refuses trailing text such as "12px", and isfinite refuses "inf" and
    // "nan", which from_chars accepts. The output is written only on success.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

void ReportClamp(int line, const std::string& what, double value, double to) {
    Log::Error("Input script line {0}: {1} {2} is out of range; clamped to {3}", line, what, value, to);
}

// Whole frames (rounded, at least 0) for `frames` that may be huge or negative.
long long ClampFrames(double frames, int line, const char* what) {
    // Clamped as a double, because llround has no defined result for values beyond long long. A
    // negative count becomes 0 without a message; only the upper limit is reported.
    double clamped = std::clamp(frames, 0.0, kMaxFrames);
    if (frames > kMaxFrames) {
        ReportClamp(line, what, frames, clamped);
    }
    return std::llround(clamped);
}

long long FramesFor(float seconds, int line) {
    // For example, 0.25 seconds become 15 frames.
    return ClampFrames(static_cast<double>(seconds) * kFps, line, "time");
}
} // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    // The least and greatest number of words after each verb. A point is one word as @Name and two
    // as X Y, so a drag ranges from 2 words (two names) to 5 (two X Y pairs and a time).
    static const std::vector<std::pair<std::string, std::pair<int, int>>> arity = {
        {"wait", {1, 1}}, {"frames", {1, 1}}, {"tap", {1, 2}},   {"down", {1, 3}},       {"move", {1, 3}},
        {"up", {0, 1}},   {"drag", {2, 5}},   {"pinch", {4, 5}}, {"screenshot", {1, 1}}, {"quit", {0, 0}},
        {"log", {0, 64}}, {"focus", {1, 1}},  {"wheel", {1, 3}}, {"key", {1, 1}},
    };
    commands_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A hash starts a comment anywhere in a line, even within the text of a log command.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        Command c;
        c.line = number;
        // Blank and comment-only lines make no command but still count, so messages match the line
        // numbers of the text.
        if (!(words >> c.verb)) {
            continue;
        }
        for (std::string w; words >> w;) {
            c.args.push_back(w);
        }
        auto it = std::find_if(arity.begin(), arity.end(), [&](const auto& a) { return a.first == c.verb; });
        if (it == arity.end()) {
            error = "line " + std::to_string(number) + ": unknown command " + c.verb;
            return false;
        }
        int n = static_cast<int>(c.args.size());
        if (n < it->second.first || n > it->second.second) {
            error = "line " + std::to_string(number) + ": wrong number of arguments for " + c.verb;
            return false;
        }
        // Checked here so that a misspelt key stops the script before it starts. Expand relies on
        // this, since a key code of 0 means "no key" in a frame.
        if (c.verb == "key" && KeyOf(c.args[0]) == 0) {
            error = "line " + std::to_string(number) + ": unknown key " + c.args[0];
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!Assets::ReadText(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

int InputScript::KeyOf(const std::string& name) {
    std::string spaced = name;
    // Words are split at white space, so a script writes the spaces of a key name as underscores:
    // Left_Shift is looked up as "Left Shift".
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    SDL_Keycode key = SDL_GetKeyFromName(spaced.c_str());
    return key == SDLK_UNKNOWN ? 0 : static_cast<int>(key);
}

void InputScript::Fail(int line, const std::string& why) {
    failed_ = true;
    // A failed script also counts as finished, so BeforeFrame expands no further command.
    finished_ = true;
    failure_ = "line " + std::to_string(line) + ": " + why;
    Log::Error("Input script stopped at {0}", failure_);
}

std::optional<glm::vec2> InputScript::Resolve(const std::string& token, const Hooks& hooks, int line) {
    if (token.size() > 1 && token[0] == '@') {
        // The hook's answer is used as a screen position without conversion. With no hook set, the
        // name counts as not found and the script fails.
        std::optional<glm::vec2> p = hooks.resolve ? hooks.resolve(token.substr(1)) : std::nullopt;
        if (!p) {
            Fail(line, "no visible object named " + token.substr(1));
        }
        return p;
    }
    return std::nullopt;
}

// Takes the point starting at args[i] ("@Name" or "X Y"); advances i.
static bool TakePoint(const std::vector<std::string>& args, size_t& i, std::string& named,
                      glm::vec2& design) {
    if (i < args.size() && args[i].size() > 1 && args[i][0] == '@') {
        named = args[i++];
        return true;
    }
    // The index moves only when a point was found: by one word for a name, by two for a pair. What
    // follows it is then the caller's next argument.
    if (i + 1 < args.size() && ToFloat(args[i], design.x) && ToFloat(args[i + 1], design.y)) {
        i += 2;
        return true;
    }
    return false;
}

// Runs only when the command is due, so @Name gives the object's place at that moment and the
// coordinates fit the current window size. It replaces the queue and the motion, so BeforeFrame
// calls it only when both are used up.
bool InputScript::Expand(const Command& c, int w, int h, const Hooks& hooks) {
    queue_.clear();
    queueAt_ = 0;
    const glm::vec2 designScreen = DesignSpace::size();
    auto toScreen = [&](glm::vec2 d) {
        // Design y runs upwards and screen y downwards, hence the flip. With a 1000 x 500 design
        // in a 2000 x 1000 window, (100, 100) becomes (200, 800).
        return glm::vec2(d.x * w / designScreen.x, (designScreen.y - d.y) * h / designScreen.y);
    };
    auto point = [&](size_t& i, glm::vec2& out) -> bool {
        std::string named;
        glm::vec2 design{0.0f};
        if (!TakePoint(c.args, i, named, design)) {
            Fail(c.line, "expected a point (X Y or @Name) for " + c.verb);
            return false;
        }
        if (!named.empty()) {
            auto p = Resolve(named, hooks, c.line);
            if (!p)
                return false;
            out = *p;
        } else {
            out = toScreen({ClampCoordinate(design.x, c.line), ClampCoordinate(design.y, c.line)});
        }
        return true;
    };
    auto number = [&](size_t i, float fallback) {
        float v = fallback;
        // The fallback stands in for a missing word only. A malformed one calls Fail but still
        // returns a value, and the command is then refused by the return of !failed_ at the end.
        if (i < c.args.size() && !ToFloat(c.args[i], v)) {
            Fail(c.line, "expected a number, found " + c.args[i]);
        }
        return v;
    };
    auto heldFrame = [&] {
        Frame f;
        // Every held finger is repeated in each such frame, because BeforeFrame presses just the
        // fingers the frame lists.
        f.down = held_;
        return f;
    };
    auto setHeld = [&](int finger, glm::vec2 p) {
        // A finger already held is moved, so held_ keeps one entry per finger.
        for (auto& [id, pos] : held_) {
            if (id == finger) {
                pos = p;
                return;
            }
        }
        held_.emplace_back(finger, p);
    };
    auto finger = [&](size_t i) {
        float v = number(i, 0);
        // Clamped before the cast, which would be undefined for a huge float. Fractions are cut:
        // 2.7 means finger 2.
        int clamped = static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(kLastFinger)));
        if (v < 0 || v > kLastFinger) {
            ReportClamp(c.line, "finger", v, clamped);
        }
        return clamped;
    };
    size_t i = 0;
    motion_ = {};
    if (c.verb == "wait" || c.verb == "frames") {
        // A count of 0 gives no frame at all; the loop in BeforeFrame then goes on to the next
        // command in the same call.
        float v = number(0, 0);
        motion_.kind = Motion::Kind::Hold;
        motion_.frames = c.verb == "wait" ? FramesFor(v, c.line) : ClampFrames(v, c.line, "frame count");
    } else if (c.verb == "tap") {
        glm::vec2 p;
        if (!point(i, p))
            return false;
        // Press and release need separate frames so the game can see the finger down. The finger
        // is added to the first frame only, not to held_, so it does not stay down after the tap.
        Frame down = heldFrame();
        down.down.emplace_back(0, p);
        Frame up = heldFrame();
        up.up.push_back(0);
        queue_ = {down, up};
    } else if (c.verb == "down" || c.verb == "move") {
        glm::vec2 p;
        if (!point(i, p))
            return false;
        // The index now stands after the point, so the finger is the next word, or 0 when there is
        // none.
        setHeld(finger(i), p);
        queue_.push_back(heldFrame());
    } else if (c.verb == "up") {
        int f0 = finger(0);
        // Removed before the frame is built; otherwise the frame would press the finger again as
        // well as lift it.
        std::erase_if(held_, [&](const auto& f) { return f.first == f0; });
        Frame f = heldFrame();
        f.up.push_back(f0);
        queue_.push_back(f);
    } else if (c.verb == "drag") {
        glm::vec2 a, b;
        if (!point(i, a) || !point(i, b))
            return false;
        // At least 2 frames, so there is a position between start and end. The default of 0.4
        // seconds gives 24.
        motion_ = {Motion::Kind::Drag, std::max(2LL, FramesFor(number(i, 0.4f), c.line)), 0, a, b, 0, 0};
    } else if (c.verb == "pinch") {
        glm::vec2 centre;
        if (!point(i, centre))
            return false;
        // The fingers lie side by side, so their distance scales with the width alone: 100 units
        // of a 1000-wide design are 200 pixels in a 2000-wide window.
        float from = ClampCoordinate(number(i, 0), c.line) * w / designScreen.x;
        float to = ClampCoordinate(number(i + 1, 0), c.line) * w / designScreen.x;
        motion_ = {Motion::Kind::Pinch,
                   std::max(2LL, FramesFor(number(i + 2, 0.5f), c.line)),
                   0,
                   centre,
                   centre,
                   from,
                   to};
    } else if (c.verb == "screenshot") {
        Frame f = heldFrame();
        f.screenshot = c.args[0];
        queue_.push_back(f);
    } else if (c.verb == "log") {
        Frame f = heldFrame();
        for (const auto& a : c.args)
            f.log += (f.log.empty() ? "" : " ") + a;
        queue_.push_back(f);
    } else if (c.verb == "wheel") {
        glm::vec2 p;
        if (!point(i, p))
            return false;
        Frame f = heldFrame();
        f.hover = p;
        float steps = number(i, 1);
        f.scroll = std::clamp(steps, -kMaxWheelSteps, kMaxWheelSteps);
        if (f.scroll != steps) {
            ReportClamp(c.line, "wheel steps", steps, f.scroll);
        }
        queue_.push_back(f);
    } else if (c.verb == "focus") {
        if (c.args[0] != "lost" && c.args[0] != "gained") {
            Fail(c.line, "focus takes \"lost\" or \"gained\", not \"" + c.args[0] + "\"");
            return false;
        }
        Frame f = heldFrame();
        // 0 is left to mean that the focus does not change.
        f.focus = c.args[0] == "gained" ? 1 : -1;
        queue_.push_back(f);
    } else if (c.verb == "key") {
        Frame down = heldFrame();
        down.keyDown = KeyOf(c.args[0]);
        Frame up = heldFrame();
        up.keyUp = down.keyDown;
        queue_ = {down, up};
    } else if (c.verb == "quit") {
        Frame f;
        f.quit = true;
        queue_.push_back(f);
    }
    return !failed_;
}

float InputScript::ClampCoordinate(float v, int line) {
    float clamped = std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
    if (clamped != v) {
        ReportClamp(line, "coordinate", v, clamped);
    }
    return clamped;
}

// The next frame of a wait, a drag or a pinch: made when it is due, so a long one holds no memory.
InputScript::Frame InputScript::MotionFrame() {
    Frame f;
    f.down = held_;
    // Counts from 0 up to and including the frame count, so t reaches exactly 1 at the end point.
    // A drag of 24 frames moves at counts 0 to 24 and lifts at 25.
    long long k = motion_.at++;
    float t = static_cast<float>(static_cast<double>(k) / static_cast<double>(motion_.frames));
    if (motion_.kind == Motion::Kind::Hold) {
        return f;
    }
    if (k > motion_.frames) { // the frame after the last move lifts the fingers
        f.up = motion_.kind == Motion::Kind::Drag ? std::vector<int>{0} : std::vector<int>{0, 1};
    } else if (motion_.kind == Motion::Kind::Drag) {
        f.down.emplace_back(0, motion_.a + (motion_.b - motion_.a) * t);
    } else {
        // The distance is split evenly around the centre: at 200 pixels the fingers are 100 to its
        // left and right.
        float d = motion_.from + (motion_.to - motion_.from) * t;
        f.down.emplace_back(0, motion_.a - glm::vec2(d / 2, 0));
        f.down.emplace_back(1, motion_.a + glm::vec2(d / 2, 0));
    }
    return f;
}

bool InputScript::MotionLeft() const {
    switch (motion_.kind) {
    case Motion::Kind::None:
        return false;
    case Motion::Kind::Hold:
        return motion_.at < motion_.frames;
    default:
        // A drag or pinch plays two frames more than its count: one because both end points are
        // included, one to lift the fingers.
        return motion_.at <= motion_.frames + 1;
    }
}

// Call once per game frame. True means that a frame was played; false means that the script has
// ended or failed.
bool InputScript::BeforeFrame(int w, int h, const Hooks& hooks) {
    // A loop, because a command such as "wait 0" yields no frame.
    while (queueAt_ >= queue_.size() && !MotionLeft()) {
        if (finished_ || next_ >= commands_.size()) {
            finished_ = true;
            return false;
        }
        if (!Expand(commands_[next_++], w, h, hooks)) {
            return false;
        }
    }
    const Frame f = queueAt_ < queue_.size() ? queue_[queueAt_++] : MotionFrame();
    auto last = [this](int finger) -> glm::vec2& {
        for (auto& [id, pos] : lastPosition_) {
            if (id == finger)
                return pos;
        }
        lastPosition_.emplace_back(finger, glm::vec2(0));
        return lastPosition_.back().second;
    };
    for (const auto& [finger, p] : f.down) {
        Input::Inject(finger, true, p);
        // Remembered because a lift carries no position of its own: the release of a tap or drag
        // happens where the finger was last pressed.
        last(finger) = p;
    }
    for (int finger : f.up) {
        Input::Inject(finger, false, last(finger));
    }
    if (f.keyDown != 0) {
        Input::InjectKey(f.keyDown, true);
    }
    if (f.keyUp != 0) {
        Input::InjectKey(f.keyUp, false);
    }
    if (!f.screenshot.empty()) {
        screenshot_ = f.screenshot;
    }
    if (!f.log.empty() && hooks.log) {
        hooks.log(f.log);
    }
    if (f.hover) {
        // A mouse held down (finger 0 of "down") keeps its place; a free one moves there first.
        bool pressed = std::any_of(f.down.begin(), f.down.end(), [](const auto& d) { return d.first == 0; });
        if (!pressed)
            Input::Inject(0, false, *f.hover);
        Input::InjectScroll(f.scroll);
    }
    if (f.focus != 0 && hooks.focus) {
        hooks.focus(f.focus > 0);
    }
    // The quit frame still returns true; the next call finds the script finished and returns
    // false.
    if (f.quit) {
        quit_ = true;
        finished_ = true;
    }
    return true;
}

} // namespace engine
