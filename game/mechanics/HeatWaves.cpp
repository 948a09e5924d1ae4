/*
 * Widens the sprite each frame by speed times the frame's duration, so growth does not depend on
 * frame rate.
 */
#include "game/mechanics/HeatWaves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void HeatWaves::Reflect(engine::FieldVisitor& v) {
    v.Field("speed", speed);
}

void HeatWaves::Update() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->size.x += speed * engine::Time::deltaTime();
}

} // namespace game
