/*
 * Plays the sparkle effect at the pointer on the frame the button goes down. Update converts the
 * screen position to world space and leaves copying and recycling to OneShotEffect.
 */
#include "game/effects/TapSparkles.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include "game/effects/OneShotEffect.h"

namespace game {

void TapSparkles::Reflect(engine::FieldVisitor& v) {
    v.Field("sparkle", sparkle);
}

void TapSparkles::Update() {
    engine::ParticleSystem* effect = sparkle;
    engine::Camera* camera = engine::Camera::main();
    if (!effect || !camera || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const glm::vec2 screen = engine::Input::mousePosition();
    const glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Only x and y come from the touch; z stays the template's, so bursts keep its depth.
    OneShotEffect::Play(*effect, glm::vec3(world.x, world.y, effect->transform()->position().z));
}

} // namespace game
