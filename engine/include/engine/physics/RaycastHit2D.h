#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// A collider crossed by a ray or segment cast. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0, 0};  // where the cast enters the collider (its start when it starts inside)
    glm::vec2 normal{0, 0}; // surface normal there (the reverse of the cast when it starts inside)
    float distance = 0;     // from the start of the cast, in world units
    float fraction = 0;     // of the cast's length, 0..1

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

} // namespace engine
