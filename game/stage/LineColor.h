#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// Which stroke template the level's line drawing uses: entry 0 for Black, entry 1 otherwise.
enum class LineColor : std::int32_t {
    Black = 0,
    White = 1,
};

inline const engine::EnumInfo& EnumNames(LineColor) {
    static const engine::EnumInfo info{{{"Black", 0}, {"White", 1}}};
    return info;
}

} // namespace game
