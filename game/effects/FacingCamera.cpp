#include "game/effects/FacingCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

void FacingCamera::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const glm::vec3 toCamera = camera->transform()->position() - transform()->position();
    const float length = glm::length(toCamera);
    const glm::vec3 up(0, 1, 0);
    // Straight above or below the camera there is no single way to face it: keep the last turn.
    if (length < 1e-5f || std::abs(glm::dot(toCamera / length, up)) > 0.9999f) {
        return;
    }
    // A sprite shows its face towards -z, so facing the camera points +z away from it: straight
    // in front of the camera that is no turn at all, and the picture is never mirrored.
    transform()->SetRotation(glm::quatLookAtLH(-toCamera / length, up));
}

} // namespace game
