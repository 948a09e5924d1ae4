#pragma once

#include "engine/anim/AnimationStateData.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Plays animations of one skeleton on numbered tracks. Each track has a current entry, possibly
// fading in over the entries it replaced, and a queue of entries to play after it. Tracks are
// applied in order: track 0 over the set-up pose, each higher track over the result of the lower
// ones. Update(delta) moves time and fires callbacks; Apply(skeleton) poses the skeleton and fires
// nothing, so it may be called any number of times.
//
// Blending: an entry fading in with mix fraction m (mixTime / mixDuration) takes weight m of the
// track and leaves 1 - m to the entries it replaces; the weights multiply down the chain and by
// each entry's alpha. For every property the chain keys, the result is
//     base + sum over entries of weight * (entry's value - base),
// where an entry that does not key the property contributes nothing, so its share stays at the
// base (the set-up value on track 0, the lower tracks' value above it). Rotations take the short
// way round: from the base, and from each entry to the next. Attachment keys come from the newest
// playing entry of the track only.
//
// At the start of Apply, every property keyed by a playing entry, or by an entry that left its
// track by being replaced since the last Apply, is set back to its set-up value, so nothing of an
// animation lingers after it has been mixed out. Clearing a track leaves the pose as it is.
//
// Callbacks run after the work that raised them, in order; they may call any method of the state,
// and a callback may replace or clear itself as the last thing it does.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationStateData> data);
    // With its own AnimationStateData (no mixes) for the skeleton data.
    explicit AnimationState(std::shared_ptr<const SkeletonData> skeletonData);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    static constexpr int kMaxTracks = 64; // tracks are numbered 0 .. kMaxTracks - 1

    AnimationStateData& data() { return *data_; }
    const AnimationStateData& data() const { return *data_; }

    float timeScale = 1; // scales every track; 0 freezes everything and fires nothing

    // Replaces the track's current entry (and drops its queue). The new entry fades in over the
    // old one for the mix AnimationStateData gives for the pair. Returns nullptr, reported, for an
    // unknown animation, an animation of other skeleton data or a track outside 0 .. kMaxTracks - 1.
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues an entry after the track's last one; on an empty track it becomes current at once and
    // waits max(delay, 0). Otherwise, with delay > 0 it starts when the entry before it has played
    // `delay` seconds; with delay <= 0 it starts mixDuration - delay seconds before the entry
    // before it ends, so that its mix ends -delay seconds before that end (never before the
    // entry before it starts). "Ends" is the end of the animation if it does not loop (or now, if
    // already past it), the end of the loop in progress if it loops, or now if it lasts 0 seconds.
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Fades the track out to its base over `mixDuration` with an animation that keys nothing.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    static const Animation& EmptyAnimation();

    // Removes every entry of the track (onEnd for each); the pose stays as last applied.
    void ClearTrack(int track);
    void ClearTracks();

    // nullptr when the track has no current entry.
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by delta * timeScale seconds and fires the callbacks.
    void Update(float delta);
    // Poses the skeleton (made from the same skeleton data); returns whether any track applied.
    // Does not update world transforms.
    bool Apply(Skeleton& skeleton);

    // Called for every entry of every track, before the entry's own callback.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;
    std::function<void(TrackEntry&)> onEnd;

private:
    enum class Notice { Start, Complete, Event, End };
    struct Pending {
        Notice notice;
        TrackEntry* entry;
        const AnimationEvent* event;
    };

    bool Playable(const Animation& animation) const;
    TrackEntry* NewEntry(int track, const Animation& animation, bool loop);
    bool PrepareTrack(int track);
    void UpdateTrack(int track, float delta);
    void Begin(TrackEntry& entry, float overshoot);
    void Advance(TrackEntry& entry, float seconds);
    void QueueTimedNotices(TrackEntry& entry, float from, float to, bool first);
    void QueueEventsBetween(TrackEntry& entry, float after, float upTo);
    void DropFinishedMixes(TrackEntry& head);
    void StartQueued(int track);
    void DropQueue(TrackEntry& entry);
    void EndChain(TrackEntry* entry, bool resetProperties);
    void End(TrackEntry& entry);
    void Queue(Notice notice, TrackEntry& entry, const AnimationEvent* event = nullptr);
    void Drain();
    void Dispatch(const Pending& pending);
    void RecycleEnded();

    void ResetProperties(Skeleton& skeleton, const Animation& animation) const;
    bool ApplyTrack(int track, Skeleton& skeleton);
    void RecordBase(const Skeleton& skeleton, const Animation& animation);
    void AddContribution(Skeleton& skeleton, const TrackEntry& entry, float weight);

    std::shared_ptr<AnimationStateData> data_;
    std::vector<TrackEntry*> tracks_; // current entry per track
    std::vector<std::unique_ptr<TrackEntry>> entryStore_;
    std::vector<TrackEntry*> freeEntries_;
    std::vector<TrackEntry*> endedEntries_; // ended, recycled at the next Update
    std::vector<Pending> pending_;
    bool draining_ = false;
    std::vector<const Animation*> replacedAnimations_; // properties to reset at the next Apply
    // Scratch for Apply, sized once.
    std::vector<TrackEntry*> chain_;
    std::vector<float> weights_;
    std::vector<float> base_; // per bone: rotation, x, y, scaleX, scaleY; then per slot: r, g, b, a
    std::vector<float> rotationOffsets_; // per bone: the last unwrapped rotation offset of the track
    bool reportedForeignSkeleton_ = false;
};

} // namespace engine
