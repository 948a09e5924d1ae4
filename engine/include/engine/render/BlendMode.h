#pragma once

#include <cstdint>

namespace engine {

// How drawn colour combines with what is already on the target.
enum class BlendMode : uint8_t {
    Alpha,    // dst = src * srcAlpha + dst * (1 - srcAlpha): the default for sprites and text
    Additive, // dst = src * srcAlpha + dst: glows, sparks, flashes
    Opaque,   // dst = src: backgrounds that cover what is behind them; on the software renderer a
              // plain copy, many times cheaper than blending. Drawn blended while translucent.
};

} // namespace engine
