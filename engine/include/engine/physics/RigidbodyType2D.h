#pragma once

#include "engine/core/EnumInfo.h"

namespace engine {

// How a 2D body moves. Dynamic: under forces, gravity and contacts. Kinematic: only by its velocity
// or by hand, and pushes dynamic bodies without being pushed. Static: does not move by itself.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

inline const EnumInfo& EnumNames(RigidbodyType2D) {
    static const EnumInfo info{{{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}}};
    return info;
}

} // namespace engine
