#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// The axis a background scrolls along.
enum class Direction : int32_t { Horizontal = 0, Vertical = 1 };

inline const engine::EnumInfo& EnumNames(Direction) {
    static const engine::EnumInfo info{{{"Horizontal", 0}, {"Vertical", 1}}};
    return info;
}

} // namespace game
