#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// Which kind of level is being played: the numbered sequence or one of the special catalogue.
enum class LevelType : std::int32_t { Main = 0, Special = 1 };

inline const engine::EnumInfo& EnumNames(LevelType) {
    static const engine::EnumInfo info{{{"Main", 0}, {"Special", 1}}};
    return info;
}

} // namespace game
