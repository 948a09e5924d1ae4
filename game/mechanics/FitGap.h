#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include "game/stage/TypePlayBase.h"

#include <string>
#include <vector>

namespace game {

// A gap, a hole or a door that only takes what is small enough: a level goal completed when the
// object named `nameCollision` reaches its trigger with a world scale of at most `maxScale` on
// both axes. That object is taken (switched off) and `lstEnable` / `lstDisable` switch; one that is
// still too big bumps: it is let go and glides back if it is carried, and the player feels a buzz.
class FitGap : public TypePlayBase {
public:
    std::string nameCollision;
    float maxScale = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool Fits(const engine::GameObject& object) const;
    void Take(engine::GameObject& object);
    static void Bump(engine::GameObject& object);
};

} // namespace game
