#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// Which side of a native ad card's frame the ad image is fitted to.
enum class Dimension : std::int32_t { Width = 0, Height = 1, Both = 2 };

inline const engine::EnumInfo& EnumNames(Dimension) {
    static const engine::EnumInfo info{{{"Width", 0}, {"Height", 1}, {"Both", 2}}};
    return info;
}

} // namespace game
