#include "engine/input/Input.h"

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

void Input::Inject(int fingerId, bool down, glm::vec2 screenPosition) {
    Finger* f = Find(fingerId);
    if (!f) {
        if (!down) {
            if (fingerId == 0) {
                primaryPosition_ = screenPosition; // a hovering mouse still has a position
            }
            return;
        }
        fingers_.push_back({fingerId, false, false, false, screenPosition, screenPosition});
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
        pendingKeys_.push_back(key);
        if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) {
            keysHeld_.push_back(key);
        }
    } else {
        std::erase(keysHeld_, key);
    }
}

bool Input::GetKeyDown(int key) { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }
bool Input::GetKey(int key) { return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end(); }

void Input::BeginFrame() {
    touches_.clear();
    for (auto& f : fingers_) {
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
        touches_.push_back(t);
    }
    std::erase_if(fingers_, [](const Finger& f) { return !f.reportedDown; });

    // The primary pointer stays the same finger until it ends; then the earliest listed one.
    const Touch* primary = nullptr;
    for (const auto& t : touches_) {
        if (t.fingerId == primaryId_) {
            primary = &t;
        }
    }
    if (!primary) {
        for (const auto& t : touches_) {
            if (t.phase == TouchPhase::Began) {
                primary = &t;
                primaryId_ = t.fingerId;
                break;
            }
        }
    }
    primaryDown_ = primary && primary->phase == TouchPhase::Began;
    primaryUp_ = primary && primary->phase == TouchPhase::Ended;
    primaryHeld_ = primary && primary->phase != TouchPhase::Ended;
    if (primary) {
        primaryPosition_ = primary->position;
    }
    if (primaryUp_) {
        primaryId_ = -1;
    }
    scroll_ = std::exchange(pendingScroll_, 0.0f);
    keysDown_ = std::exchange(pendingKeys_, {});
}

int Input::touchCount() {
    int n = static_cast<int>(touches_.size());
    return multiTouch_ ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    if (!multiTouch_) {
        for (const auto& t : touches_) {
            if (t.fingerId == primaryId_) {
                return t;
            }
        }
    }
    return touches_[index];
}

void Input::Reset() {
    fingers_.clear();
    touches_.clear();
    keysDown_.clear();
    keysHeld_.clear();
    pendingKeys_.clear();
    primaryDown_ = primaryHeld_ = primaryUp_ = false;
    primaryId_ = -1;
    scroll_ = pendingScroll_ = 0;
    multiTouch_ = true;
}

} // namespace engine
