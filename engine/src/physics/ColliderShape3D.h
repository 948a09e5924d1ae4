#pragma once

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>

namespace engine {

// Shared by the 3D collider shapes.
constexpr float kSmallestShape3D = 0.001f;
constexpr float kBulletMargin = 0.04f; // Bullet's default collision margin

inline void ReportShapeTooSmall(const Collider& c, const char* field) {
    Log::Error("{0} on '{1}': field '{2}' at this scale is too small for a shape; the collider has none",
               c.TypeName(), c.name(), field);
}

} // namespace engine
