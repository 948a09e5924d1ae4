#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A headless input script (docs/headless.md): waits, taps, drags and pinches at design-pixel points
// (DesignSpace::size(), origin top left, as on a screenshot) or on named objects, key presses,
// screenshots, quit.
class InputScript {
public:
    struct Command {
        std::string verb;
        std::vector<std::string> args;
        int line = 0;
    };

    // Screen position (pixels, origin bottom left) of a named object; empty when not found.
    using TargetResolver = std::function<std::optional<glm::vec2>(const std::string& name)>;
    struct Hooks {
        TargetResolver resolve;
        std::function<void(const std::string& text)> log;
        // "focus lost" / "focus gained": the window loses or regains the player's attention.
        std::function<void(bool focused)> focus;
    };

    // False (and `error` names the line) on a malformed script.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Runs before each frame: injects this frame's input. Returns false once the script has ended.
    bool BeforeFrame(int screenWidth, int screenHeight, const Hooks& hooks);
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    bool quitRequested() const { return quit_; }
    // A screenshot the current frame asked for (take it once the frame is drawn); empty if none.
    std::string TakeScreenshotRequest() { return std::exchange(screenshot_, {}); }
    const std::string& failure() const { return failure_; }

private:
    struct Point {
        bool named = false;
        std::string name;
        glm::vec2 design{0};
    };
    // One frame of input: finger positions (screen pixels) that are down, and actions.
    struct Frame {
        std::vector<std::pair<int, glm::vec2>> down; // fingers held this frame
        std::vector<int> up;                         // fingers released this frame
        std::string screenshot;
        std::string log;
        bool quit = false;
        int focus = 0;                  // -1 lost, +1 gained
        std::optional<glm::vec2> hover; // the mouse rests here without a button and turns its wheel
        float scroll = 0;
        int keyDown = 0; // an SDL keycode pressed this frame, 0 for none
        int keyUp = 0;   // one released this frame
    };
    // A command that lasts many frames; its frames are made one at a time as they are due.
    struct Motion {
        enum class Kind { None, Hold, Drag, Pinch } kind = Kind::None;
        long long frames = 0;   // Hold: frames to let pass; Drag, Pinch: steps of the move
        long long at = 0;       // frames made so far
        glm::vec2 a{0}, b{0};   // Drag: from and to; Pinch: the centre in `a`
        float from = 0, to = 0; // Pinch: the fingers' spread, screen pixels
    };
    bool Expand(const Command& c, int w, int h, const Hooks& hooks);
    Frame MotionFrame();
    bool MotionLeft() const;
    static float ClampCoordinate(float v, int line);
    std::optional<glm::vec2> Resolve(const std::string& token, const Hooks& hooks, int line);
    void Fail(int line, const std::string& why);
    // The SDL keycode of a key name as SDL spells it, with "_" for a space ("Escape", "AC_Back");
    // 0 for a name SDL does not know.
    static int KeyOf(const std::string& name);

    std::vector<Command> commands_;
    size_t next_ = 0;
    std::vector<Frame> queue_; // the few frames of the current short command
    Motion motion_;
    size_t queueAt_ = 0;
    std::vector<std::pair<int, glm::vec2>> held_; // fingers left down by "down"/"move"
    bool finished_ = false, failed_ = false, quit_ = false;
    std::string failure_;
    std::string screenshot_;
    std::vector<std::pair<int, glm::vec2>> lastPosition_; // where each finger was last put down
};

} // namespace engine
