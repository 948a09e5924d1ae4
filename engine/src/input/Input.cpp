/*
 * Gathers pointer, key and scroll events and turns them into per-frame state. Inject and InjectKey
 * record events as they arrive; BeginFrame must then run once per frame to produce the touches,
 * the primary pointer, the pressed keys and the scroll. Two touch lists are kept: the raw one has
 * all fingers, while the scene one leaves out those captured by a modal screen.
 */
#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <utility>

namespace engine {

Input::Finger* Input::Find(int id) {
    for (auto& f : fingers_) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

// A finger is added at its first press; a release for an unknown id is ignored, apart from the
// position of finger 0. A release just clears down: the finger stays listed until BeginFrame has
// reported its end.
void Input::Inject(int fingerId, bool down, glm::vec2 screenPosition) {
    Finger* f = Find(fingerId);
    if (!f) {
        if (!down) {
            if (fingerId == 0) { // a hovering mouse still has a position
                rawPosition_ = screenPosition;
                if (!captured_) {
                    primaryPosition_ = screenPosition;
                }
            }
            return;
        }
        fingers_.push_back({fingerId, false, false, false, screenPosition, screenPosition, false});
        f = &fingers_.back();
    }
    if (down && !f->down) {
        f->pressedSinceFrame = true;
    }
    f->down = down;
    f->position = screenPosition;
}

void Input::InjectKey(int key, bool down) {
    if (down) {
        // Each down event queues a press, repeats included, while keysHeld_ has the key once. A
        // key pressed and released before the next BeginFrame therefore still shows in GetKeyDown,
        // though GetKey is already false.
        pendingKeys_.push_back(key);
        if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) {
            keysHeld_.push_back(key);
        }
    } else {
        std::erase(keysHeld_, key);
    }
}

bool Input::GetKeyDown(int key) {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}
bool Input::GetBackButtonDown() {
    return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK);
}

bool Input::GetKey(int key) {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

namespace {

bool Ends(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// The primary pointer stays the same finger until it ends; then the earliest listed one that begins.
const Touch* FollowPrimary(const std::vector<Touch>& touches, int& primaryId) {
    for (const auto& t : touches) {
        if (t.fingerId == primaryId) {
            return &t;
        }
    }
    for (const auto& t : touches) {
        if (t.phase == TouchPhase::Began) {
            primaryId = t.fingerId;
            return &t;
        }
    }
    return nullptr;
}

const Touch* Primary(const std::vector<Touch>& touches, int primaryId) {
    for (const auto& t : touches) {
        if (t.fingerId == primaryId) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

void Input::BeginFrame() {
    // Latched here, so a capture requested during a frame takes effect at the next one.
    captured_ = captureRequested_;
    touches_.clear();
    rawTouches_.clear();
    for (auto& f : fingers_) {
        // Events between two frames are merged: from (10, 10) by way of (12, 10) to (15, 10) the
        // delta is (5, 0).
        Touch t{f.id, f.position, f.position - f.previous, TouchPhase::Stationary};
        if (!f.reportedDown) {
            // Began even when it went up again before this frame (a quick tap): it ends next frame.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.reportedDown = true;
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
            f.reportedDown = false;
        } else if (t.deltaPosition != glm::vec2(0)) {
            t.phase = TouchPhase::Moved;
        }
        f.pressedSinceFrame = false;
        f.previous = f.position;
        rawTouches_.push_back(t);
        if (auto seen = SceneTouch(f, t)) {
            touches_.push_back(*seen);
        }
    }
    // By now reportedDown is false just for fingers reported as Ended in this call.
    std::erase_if(fingers_, [](const Finger& f) { return !f.reportedDown; });
    UpdatePrimary();
    // Taken out even under capture, so that scrolling on a modal screen does not reach the scene
    // later.
    scroll_ = std::exchange(pendingScroll_, 0.0f);
    if (captured_) {
        scroll_ = 0;
    }
    keysDown_ = std::exchange(pendingKeys_, {});
}

// Decides what the scene sees of a finger. When capture starts during a drag, the scene gets one
// Canceled touch, then nothing; modal stays set after capture ends, so the finger stays hidden
// until it is lifted and pressed anew.
std::optional<Touch> Input::SceneTouch(Finger& finger, Touch touch) {
    if (finger.modal) {
        return std::nullopt;
    }
    if (!captured_) {
        return touch;
    }
    finger.modal = true;
    if (touch.phase == TouchPhase::Began) {
        return std::nullopt; // pressed on the modal screen
    }
    if (touch.phase != TouchPhase::Ended) {
        touch.phase = TouchPhase::Canceled;
    }
    return touch;
}

// A tap gives down and held in its first frame and up in the next. The id goes back to -1 after an
// end, so a finger that was already down does not take over; a new press is needed.
void Input::UpdatePrimary() {
    const Touch* primary = FollowPrimary(touches_, primaryId_);
    primaryDown_ = primary && primary->phase == TouchPhase::Began;
    primaryUp_ = primary && Ends(primary->phase);
    primaryHeld_ = primary && !Ends(primary->phase);
    if (primary) {
        primaryPosition_ = primary->position;
    }
    if (primaryUp_) {
        primaryId_ = -1;
    }
    const Touch* raw = FollowPrimary(rawTouches_, rawPrimaryId_);
    if (raw) {
        rawPosition_ = raw->position;
        if (Ends(raw->phase)) {
            rawPrimaryId_ = -1;
        }
    }
}

int Input::touchCount() {
    int n = static_cast<int>(touches_.size());
    return multiTouch_ ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    // One touch is offered in this mode: the primary finger if it is in the list, even when
    // another comes first.
    if (!multiTouch_) {
        if (const Touch* primary = Primary(touches_, primaryId_)) {
            return *primary;
        }
    }
    return touches_[index];
}

int Input::rawTouchCount() {
    int n = static_cast<int>(rawTouches_.size());
    return multiTouch_ ? n : std::min(n, 1);
}

Touch Input::GetRawTouch(int index) {
    if (index < 0 || index >= rawTouchCount()) {
        return {};
    }
    if (!multiTouch_) {
        if (const Touch* primary = Primary(rawTouches_, rawPrimaryId_)) {
            return *primary;
        }
    }
    return rawTouches_[index];
}

void Input::Reset() {
    fingers_.clear();
    touches_.clear();
    rawTouches_.clear();
    keysDown_.clear();
    keysHeld_.clear();
    pendingKeys_.clear();
    primaryDown_ = primaryHeld_ = primaryUp_ = false;
    primaryId_ = rawPrimaryId_ = -1;
    primaryPosition_ = rawPosition_ = glm::vec2(0);
    scroll_ = pendingScroll_ = 0;
    multiTouch_ = true;
    captureRequested_ = captured_ = false;
}

} // namespace engine
