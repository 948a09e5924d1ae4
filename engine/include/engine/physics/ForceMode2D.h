#pragma once

#include "engine/core/EnumInfo.h"

namespace engine {

// Force: applied over the next fixed step (newtons, newton-metres). Impulse: an instant change of
// momentum (newton-seconds, newton-metre-seconds).
enum class ForceMode2D { Force = 0, Impulse = 1 };

inline const EnumInfo& EnumNames(ForceMode2D) {
    static const EnumInfo info{{{"Force", 0}, {"Impulse", 1}}};
    return info;
}

} // namespace engine
