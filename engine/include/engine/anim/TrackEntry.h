#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvent.h"

#include <functional>

namespace engine {

// One animation playing, or queued, on a track of an AnimationState. Handed out by
// SetAnimation / AddAnimation; owned by the state. A pointer to an entry stays valid until the
// first AnimationState::Update that begins after the entry's onEnd has been called.
//
// Clocks: an entry's delay, track time and mix time all run at the state's scaled time multiplied
// by the entry's timeScale.
class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1; // negative counts as 0
    float alpha = 1;     // 0..1: how much of this entry reaches the pose

    // Seconds to wait before playing. For the current entry: the track stays as it was (an entry
    // being mixed from keeps playing at full weight) until the delay has passed. For a queued
    // entry: the track time the entry before it must reach for this one to start.
    float delay() const;
    void SetDelay(float seconds);
    // Seconds over which this entry fades in over the entry it replaces (0: a cut). Setting it on
    // an entry queued with a delay <= 0 moves its start so the mix still ends where it was meant
    // to (see AnimationState::AddAnimation).
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds);
    float mixTime() const { return mixTime_; }

    // Seconds played since the entry started (after its delay); keeps growing past the end.
    float trackTime() const { return trackTime_; }
    // Jumps within the entry: events between the old and the new time are not fired; events at
    // the new time and after it fire as playback passes them.
    void SetTrackTime(float seconds);
    // The time within the animation: track time wrapped by the duration when looping, otherwise
    // held at the duration once reached.
    float AnimationTime() const;
    // True once the delay has passed and the entry plays.
    bool started() const { return started_; }
    // The entry this one fades in over, and the entry queued after this one.
    TrackEntry* mixingFrom() const { return mixingFrom_; }
    TrackEntry* next() const { return next_; }

    // Called at the first update in which the entry plays.
    std::function<void(TrackEntry&)> onStart;
    // Called when a non-looping animation reaches its end and at each loop end of a looping one
    // (also while the entry is being mixed out).
    std::function<void(TrackEntry&)> onComplete;
    // Called for each keyed event the playback passes, once per pass.
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;
    // Called once when the entry leaves the track for good: replaced and fully mixed out, cleared,
    // or dropped from the queue.
    std::function<void(TrackEntry&)> onEnd;

private:
    friend class AnimationState;
    void Reset(int track, const Animation& animation, bool loop);

    const Animation* animation_ = nullptr;
    int track_ = 0;
    float delay_ = 0;
    bool delayFromEnd_ = false; // queued with delay <= 0: starts at endAnchor_ - mixDuration_
    float endAnchor_ = 0;
    float mixDuration_ = 0;
    float mixTime_ = 0;
    float trackTime_ = 0;
    bool started_ = false;
    bool eventsBegun_ = false; // false until the first advance, which includes events at its start
    bool ended_ = false;
    TrackEntry* mixingFrom_ = nullptr;
    TrackEntry* next_ = nullptr;
};

} // namespace engine
