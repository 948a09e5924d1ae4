#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// Which axes of a position follow a target.
enum class Vector3Axis : std::int32_t { All = 0, X = 1, Y = 2, Z = 3, XY = 4, XZ = 5, YZ = 6 };

inline const engine::EnumInfo& EnumNames(Vector3Axis) {
    static const engine::EnumInfo info{
        {{"All", 0}, {"X", 1}, {"Y", 2}, {"Z", 3}, {"XY", 4}, {"XZ", 5}, {"YZ", 6}}};
    return info;
}

} // namespace game
