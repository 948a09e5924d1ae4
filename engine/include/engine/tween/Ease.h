#pragma once

#include <cstdint>

namespace engine {

// Easing curves of a tween. Linear is the default. Each In curve starts slowly, its Out twin is the
// same curve played backwards, and InOut joins the two halves. Shake is not a way from start to end
// but an oscillation: sin(2 pi t), so 0 at the start, 1 at a quarter, -1 at three quarters and 0 at
// the end; a shaken object swings to the end value, to its mirror and comes back where it started.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Shake,
};

} // namespace engine
