#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A body the finger can pick up again and again: while it is held it stops and hangs in the hand
// (kinematic, so its weight does not build up speed under a dragging finger and nothing it touches
// knocks it away); let go, it falls under physics again. Sits beside a DragObject that moves it.
// Until the level is over, as the drag is.
class PickUpBody : public engine::Behaviour {
public:
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    bool held_ = false;
};

} // namespace game
