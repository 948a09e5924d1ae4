#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A heat-wave strip: its sprite's drawn width grows by `speed` world units a second.
class HeatWaves : public engine::Behaviour {
public:
    float speed = 1.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
};

} // namespace game
