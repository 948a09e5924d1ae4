/*
 * Emits one particle at the pointer's world position in the frame the button goes down, and does
 * nothing without a particle system or a main camera.
 */
#include "game/mechanics/ClickEffect.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

void ClickEffect::Reflect(engine::FieldVisitor& v) {
    v.Field("_particleSystem", _particleSystem);
}

void ClickEffect::Start() {
    emitSettings = {};
}

void ClickEffect::Update() {
    engine::ParticleSystem* particles = _particleSystem;
    engine::Camera* camera = engine::Camera::main();
    if (!engine::Input::GetMouseButtonDown(0) || !particles || !camera)
        return;
    glm::vec2 screen = engine::Input::mousePosition();
    glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Puts the particle on the z = 0 plane, whatever depth the conversion gave.
    emitSettings.position = glm::vec3(world.x, world.y, 0);
    particles->Emit(emitSettings, 1);
}

} // namespace game
