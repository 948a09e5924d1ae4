#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps its object's face (the side a sprite shows, towards -z) turned to the main camera (the
// camera controller's camera), every frame: a billboard.
class FacingCamera : public engine::Behaviour {
public:
    void Update() override;
};

} // namespace game
