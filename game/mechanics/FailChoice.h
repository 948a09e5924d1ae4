#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A wrong answer: a tap on it buzzes (the failure haptic) and shows the level's "no" mark where it
// landed, while the level is still on. Templates pair it with a ShakeObject for the shake.
class FailChoice : public engine::Behaviour {
public:
    void OnMouseUpAsButton() override;
};

} // namespace game
