#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"

#include "game/mechanics/TypePlay.h"

#include <string>
#include <vector>

namespace game {

// A place something must come to rest in. Its piece is completed once a body tagged
// `nameTagCollision` has lain still inside this object's trigger for `restTime` seconds of live
// play: dynamic, slower than `maxSpeed`, and not held by a finger. So a box carried there or one
// falling through does not count; a stack built up to it does.
class RestingGoal : public engine::Behaviour {
public:
    std::string nameTagCollision;
    float restTime = 0.5f;  // seconds
    float maxSpeed = 0.15f; // world units per second
    engine::Ref<TypePlay> piece;
    bool isDone = false;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool AnyResting() const;
    static bool Resting(const engine::Collider2D& c, float maxSpeed);

    std::vector<engine::Ref<engine::Collider2D>> inside_;
    float still_ = 0;
};

} // namespace game
