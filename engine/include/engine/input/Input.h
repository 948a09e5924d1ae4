#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {

// Pointer and touch input. Every source (mouse, touch screen, input script) feeds fingers through
// Inject(); BeginFrame() turns what arrived since the last frame into this frame's phases. The
// mouse is finger 0; the primary pointer is the first finger down. Positions are screen pixels,
// origin at the bottom left, y up.
//
// A modal screen (a full-screen ad) can capture the pointer: from the next BeginFrame on, the
// scene-facing queries below report no pointer (no buttons, no touches, no scroll, the mouse
// position frozen), while the event system reads every finger through the raw queries, so the
// modal screen's own buttons still work. A finger the scene already saw held when the capture
// begins ends for the scene in that frame (a touch Canceled, the button up), so nothing stays
// dragged; a finger that was down during the capture stays hidden from the scene until it lifts.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && primaryDown_; }
    static bool GetMouseButton(int button = 0) { return button == 0 && primaryHeld_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && primaryUp_; }
    static glm::vec2 mousePosition() { return primaryPosition_; }
    static float mouseScrollDelta() { return scroll_; }

    // With multi-touch off only the primary touch is reported.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled() { return multiTouch_; }
    static void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    static bool GetKeyDown(int sdlKeycode);
    static bool GetKey(int sdlKeycode);
    // The back button was pressed this frame: Esc on a desktop, the back key that SDL reports on a
    // phone (AC Back).
    static bool GetBackButtonDown();

    // Takes effect at the next BeginFrame, so every component sees the same pointer in a frame.
    static void SetPointerCaptured(bool captured) { captureRequested_ = captured; }
    // Whether this frame's scene-facing queries are captured.
    static bool pointerCaptured() { return captured_; }
    // Every finger and the pointer's latest position, captured or not: the event system's view.
    static int rawTouchCount();
    static Touch GetRawTouch(int index);
    static glm::vec2 rawMousePosition() { return rawPosition_; }

    // Sources.
    static void Inject(int fingerId, bool down, glm::vec2 screenPosition);
    static void InjectScroll(float delta) { pendingScroll_ += delta; }
    static void InjectKey(int sdlKeycode, bool down);
    static void BeginFrame();
    static void Reset();

private:
    struct Finger {
        int id;
        bool down;              // latest state from the source
        bool reportedDown;      // reported as held in the last frame
        bool pressedSinceFrame; // went down (maybe up again) since the last frame
        glm::vec2 position;
        glm::vec2 previous;
        bool modal; // went down, or was held, while the pointer was captured
    };
    static Finger* Find(int id);
    // What the scene sees of a finger this frame: nothing once a capture has it.
    static std::optional<Touch> SceneTouch(Finger& finger, Touch touch);
    static void UpdatePrimary();

    static inline std::vector<Finger> fingers_;
    static inline std::vector<Touch> touches_;    // what the scene sees
    static inline std::vector<Touch> rawTouches_; // every finger
    static inline bool captureRequested_ = false, captured_ = false;
    static inline glm::vec2 rawPosition_{0};
    static inline std::vector<int> keysDown_, keysHeld_, pendingKeys_;
    static inline bool multiTouch_ = true;
    static inline bool primaryDown_ = false, primaryHeld_ = false, primaryUp_ = false;
    static inline int primaryId_ = -1, rawPrimaryId_ = -1;
    static inline glm::vec2 primaryPosition_{0};
    static inline float scroll_ = 0, pendingScroll_ = 0;
};

} // namespace engine
