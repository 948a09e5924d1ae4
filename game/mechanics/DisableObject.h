#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Hides its own object `time` seconds after it starts.
class DisableObject : public engine::Behaviour {
public:
    float time = 0.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
