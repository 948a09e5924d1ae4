/*
 * Holds the timing of one animation on a track, clamping delays, mix durations and track times to
 * 0 or more.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::delay() const {
    // Computed on each read, so a later SetMixDuration still counts: anchor 2 and mix 0.5 give
    // 1.5.
    return delayFromEnd_ ? std::max(endAnchor_ - mixDuration_, 0.0f) : delay_;
}

void TrackEntry::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    delayFromEnd_ = false;
}

void TrackEntry::SetMixDuration(float seconds) {
    mixDuration_ = std::max(seconds, 0.0f);
}

void TrackEntry::SetTrackTime(float seconds) {
    trackTime_ = std::max(seconds, 0.0f);
    eventsBegun_ = false; // the next advance starts here, events at exactly this time included
}

float TrackEntry::AnimationTime() const {
    float duration = animation_->duration;
    if (duration <= 0) {
        return 0;
    }
    // With duration 2, track time 5 gives 1 when looping, else 2.
    return loop ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

void TrackEntry::Reset(int track, const Animation& animation, bool loops) {
    *this = TrackEntry();
    track_ = track;
    animation_ = &animation;
    loop = loops;
}

} // namespace engine
