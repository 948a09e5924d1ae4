#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One point of a 2D collision, in world units. The normal points from the other collider towards
// the collider that receives the hook.
struct ContactPoint2D {
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};
    float separation = 0; // negative when the colliders overlap
};

} // namespace engine
