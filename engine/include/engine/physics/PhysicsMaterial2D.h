#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// Surface of a 2D collider. When two colliders touch, their frictions combine as the square root
// of the product and their bouncinesses as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0; // 0: no bounce, 1: keeps all of the normal speed

    void Reflect(FieldVisitor& v) {
        v.Field("friction", friction);
        v.Field("bounciness", bounciness);
    }
    bool operator==(const PhysicsMaterial2D&) const = default;
};

} // namespace engine
