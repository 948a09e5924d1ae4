#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

// A gentle random sway about z: out to a random angle within 2 degrees and back, rotationTime each
// way, forever.
class PingPongRotation : public engine::Behaviour {
public:
    float rotationSpeed = 90.0f;
    float rotationTime = 1.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Co Sway();
    engine::Co Turn(glm::quat from, glm::quat to);
};

} // namespace game
