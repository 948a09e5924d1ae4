#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

// Each collision of its object switches objects off, then on, `delayTime` seconds later. Every
// contact schedules its own switching; the state of play is not looked at.
class CollisionActive : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lsEnable;
    std::vector<engine::Ref<engine::GameObject>> lsDisable;
    float delayTime = 0.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Switch();
};

} // namespace game
