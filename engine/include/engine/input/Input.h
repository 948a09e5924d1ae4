#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Pointer and touch input. Every source (mouse, touch screen, input script) feeds fingers through
// Inject(); BeginFrame() turns what arrived since the last frame into this frame's phases. The
// mouse is finger 0; the primary pointer is the first finger down. Positions are screen pixels,
// origin at the bottom left, y up.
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
    };
    static Finger* Find(int id);

    static inline std::vector<Finger> fingers_;
    static inline std::vector<Touch> touches_;
    static inline std::vector<int> keysDown_, keysHeld_, pendingKeys_;
    static inline bool multiTouch_ = true;
    static inline bool primaryDown_ = false, primaryHeld_ = false, primaryUp_ = false;
    static inline int primaryId_ = -1;
    static inline glm::vec2 primaryPosition_{0};
    static inline float scroll_ = 0, pendingScroll_ = 0;
};

} // namespace engine
