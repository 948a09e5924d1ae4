#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace game {

// The primary pointer's screen position as a world point of the main camera at screen depth 0;
// nothing when the scene has no main camera.
std::optional<glm::vec3> PointerWorldPoint();

} // namespace game
