/*
 * Turns state time into clip time: with length 2, 5 becomes 1 looped and 2 otherwise.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::ClipTime(float stateTime) const {
    if (length <= 0) {
        return 0;
    }
    return loop ? std::fmod(std::max(stateTime, 0.0f), length) : std::clamp(stateTime, 0.0f, length);
}

} // namespace engine
