#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A wrong answer: a tap on it only buzzes (the failure haptic), while the level is still on.
class FailChoice : public engine::Behaviour {
public:
    void OnMouseUpAsButton() override;
};

} // namespace game
