/*
 * Advances the scaled and unscaled clocks once per frame; the time scale set at that moment
 * applies to the whole step.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

} // namespace engine
