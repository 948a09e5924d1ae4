/*
 * Reads the pointer's pixel position and converts it through the main camera; callers must handle
 * the empty result.
 */
#include "game/mechanics/PointerWorldPoint.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

std::optional<glm::vec3> PointerWorldPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    glm::vec2 screen = engine::Input::mousePosition();
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

} // namespace game
