#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// The gesture that completes an interaction piece.
enum class TypesPlay : std::int32_t { Tap = 0, Dragging = 1, Cut = 2, ScaleUp = 3, ScaleDown = 4 };

inline const engine::EnumInfo& EnumNames(TypesPlay) {
    static const engine::EnumInfo info{
        {{"Tap", 0}, {"Dragging", 1}, {"Cut", 2}, {"ScaleUp", 3}, {"ScaleDown", 4}}};
    return info;
}

} // namespace game
