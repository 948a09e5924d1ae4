#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The easing curves as functions of normalised time.
class Easing {
public:
    // Eased fraction at time t (clamped to 0..1). Every curve gives exactly 0 at t = 0 and exactly 1
    // at t = 1, except Shake, which gives 0 at both ends. Back and Elastic overshoot 0..1 on the way.
    static float Evaluate(Ease ease, float t);
    // Its name as written in code ("OutQuad"), for logs and tools.
    static const char* Name(Ease ease);
    static constexpr int kCount = static_cast<int>(Ease::Shake) + 1;
};

} // namespace engine
