#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Sits under the finger (at the main camera's near plane) and wiggles 0..10 degrees about z.
class MoveFollow : public engine::Behaviour {
public:
    float rotateSpeed = 100.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    // 0 -> 10 -> 0 degrees as `t` runs through 0..20.
    static float PingPongAngle(float t);
};

} // namespace game
