#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// Which screen of the game scene is current.
enum class StageScreen : std::int32_t { None = 0, Home = 1, InGame = 2, LevelSelector = 3 };

inline const engine::EnumInfo& EnumNames(StageScreen) {
    static const engine::EnumInfo info{{{"None", 0}, {"Home", 1}, {"InGame", 2}, {"LevelSelector", 3}}};
    return info;
}

} // namespace game
