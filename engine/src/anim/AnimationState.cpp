/*
 * Plays animations on numbered tracks, cross-fades between them and adds the blended result to a
 * skeleton. Each track points at its current entry, from which next_ leads to queued entries and
 * mixingFrom_ to older ones being faded out. Update moves time, starts queued entries and drops
 * finished mixes; Apply then poses the skeleton from the times Update left. Notices for callbacks
 * gather in pending_ and go out through Drain, after the tracks have been changed. Entries come
 * from a pool, and ended ones return to it at the start of the next Update.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Log.h"

#include "PassWindows.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// Per bone in the base buffer: rotation, x, y, scaleX, scaleY; per slot: r, g, b, a.
constexpr size_t kBoneValues = 5;
constexpr size_t kSlotValues = 4;

// Negative and NaN scales count as 0, so an entry's time does not run backwards.
float ScaleOf(const TrackEntry& entry) {
    return entry.timeScale > 0 ? entry.timeScale : 0.0f;
}

// While this holds, posing skips the entry and shows only what it would mix from.
bool Waiting(const TrackEntry& entry) {
    return !entry.started() && entry.delay() > 0;
}

// Share of the track the entry takes from the entries it replaces.
float MixFraction(const TrackEntry& entry) {
    if (!entry.mixingFrom()) {
        return 1;
    }
    if (Waiting(entry)) {
        return 0;
    }
    // A mix 0.05 into a duration of 0.2 gives 0.25. A duration of 0 takes over at once and avoids
    // the division.
    return entry.mixDuration() > 0 ? std::min(entry.mixTime() / entry.mixDuration(), 1.0f) : 1.0f;
}

// The same direction, as an angle in -180..180.
float ShortAngle(float degrees) {
    // fmod keeps the sign of its input, so negative remainders need a full turn added: 270 gives
    // 450, then 90, then -90.
    float wrapped = std::fmod(degrees + 180, 360.0f);
    return (wrapped < 0 ? wrapped + 360 : wrapped) - 180;
}

// The moment the entry before a queued one counts as ended, in its track time.
float EndOf(const TrackEntry& entry) {
    float duration = entry.animation().duration;
    float time = entry.trackTime();
    if (duration <= 0) {
        return time;
    }
    if (entry.loop) {
        // A loop ends with the pass it is in: duration 2 at time 3 gives 2 * (1 + 1) = 4.
        return duration * (1 + std::floor(time / duration));
    }
    // An entry already held past its duration ends at its present time, not at a moment gone by.
    return std::max(duration, time);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// `target` names the member holding the bone or slot index, so one check serves three timeline
// types. Posing indexes bones and slots without further checks and depends on this one.
template <class Timeline>
bool TimelinesFit(const std::vector<Timeline>& timelines, int Timeline::*target, size_t count) {
    return std::all_of(timelines.begin(), timelines.end(), [&](const Timeline& timeline) {
        return !timeline.keys.empty() && timeline.*target >= 0 &&
               static_cast<size_t>(timeline.*target) < count;
    });
}

// Data read from a file always fits; data made in code is checked before it is played.
bool FitsSkeleton(const Animation& animation, const SkeletonData& skeleton) {
    return TimelinesFit(animation.boneTimelines, &BoneTimeline::bone, skeleton.bones.size()) &&
           TimelinesFit(animation.colorTimelines, &SlotColorTimeline::slot, skeleton.slots.size()) &&
           TimelinesFit(animation.attachmentTimelines, &SlotAttachmentTimeline::slot, skeleton.slots.size());
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {
    // An empty skeleton stands in for missing data, so the other methods can use data_ without a
    // null check.
    if (!data_) {
        Log::Error("AnimationState: made without AnimationStateData; it stays empty");
        data_ = std::make_shared<AnimationStateData>(std::make_shared<SkeletonData>());
    }
    const SkeletonData& skeleton = data_->skeletonData();
    // One flat buffer holds all bones and then all slots: slot s starts at bone count * 5 + s * 4.
    base_.resize(skeleton.bones.size() * kBoneValues + skeleton.slots.size() * kSlotValues);
    rotationOffsets_.resize(skeleton.bones.size());
    chain_.reserve(8);
    weights_.reserve(8);
    pending_.reserve(32);
    replacedAnimations_.reserve(8);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeletonData)
    : AnimationState(std::make_shared<AnimationStateData>(std::move(skeletonData))) {}

AnimationState::~AnimationState() = default;

const Animation& AnimationState::EmptyAnimation() {
    // Being one shared object, it can be recognised by address in Playable although no skeleton
    // lists it.
    static const Animation empty{"<empty>", 0, {}, {}, {}, {}};
    return empty;
}

// ---- playing and queueing ----

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const Animation* found = data_->skeletonData().FindAnimation(animation);
    if (!found) {
        Log::Error("Skeleton {0}: no animation \"{1}\"", data_->skeletonData().name, animation);
        return nullptr;
    }
    return SetAnimation(track, *found, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    // Both checks come before the current entry is touched, so a refused call leaves the track
    // playing as it was.
    if (!Playable(animation) || !PrepareTrack(track)) {
        return nullptr;
    }
    auto t = static_cast<size_t>(track);
    TrackEntry* current = tracks_[t];
    TrackEntry* entry = NewEntry(track, animation, loop);
    if (current) {
        DropQueue(*current);
        // A started entry lives on as the source of the cross-fade and ends once that mix is over.
        if (current->started_) {
            entry->mixingFrom_ = current;
        } else {
            // Never played: the new entry takes over what it was fading in over.
            entry->mixingFrom_ = current->mixingFrom_;
            current->mixingFrom_ = nullptr;
            End(*current);
        }
        if (entry->mixingFrom_) {
            entry->mixDuration_ = data_->GetMix(&entry->mixingFrom_->animation(), animation);
        }
    }
    // The track holds the new entry before Drain runs any callback, so a callback that plays
    // something works on the finished change. The entry itself starts in a later Update that moves
    // time.
    tracks_[t] = entry;
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    const Animation* found = data_->skeletonData().FindAnimation(animation);
    if (!found) {
        Log::Error("Skeleton {0}: no animation \"{1}\"", data_->skeletonData().name, animation);
        return nullptr;
    }
    return AddAnimation(track, *found, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (!Playable(animation) || !PrepareTrack(track)) {
        return nullptr;
    }
    auto t = static_cast<size_t>(track);
    TrackEntry* last = tracks_[t];
    while (last && last->next_) {
        last = last->next_;
    }
    TrackEntry* entry = NewEntry(track, animation, loop);
    // On an empty track the entry becomes current straight away and only waits out its delay; a
    // negative delay counts as none.
    if (!last) {
        tracks_[t] = entry;
        entry->delay_ = std::max(delay, 0.0f);
        return entry;
    }
    last->next_ = entry;
    entry->mixDuration_ = data_->GetMix(&last->animation(), animation);
    if (delay > 0) {
        entry->delay_ = delay;
    } else {
        entry->delayFromEnd_ = true;
        // The anchor is a point in the previous entry's track time, taken from where that entry
        // stands now. A loop of duration 2 at time 3 ends its pass at 4, so a delay of -0.5
        // anchors at 3.5.
        entry->endAnchor_ = EndOf(*last) + delay;
    }
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry* entry = SetAnimation(track, EmptyAnimation(), false);
    if (entry) {
        // This replaces the duration SetAnimation looked up. As the empty animation has no
        // timelines, the mix fades the track out to whatever lies beneath it.
        entry->SetMixDuration(mixDuration);
    }
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(track, EmptyAnimation(), false, delay);
    if (entry) {
        entry->SetMixDuration(mixDuration);
    }
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    // The size is read again on each pass because callbacks run inside the loop and may add
    // tracks.
    for (size_t t = 0; t < tracks_.size(); ++t) {
        if (tracks_[t]) {
            SetEmptyAnimation(static_cast<int>(t), mixDuration);
        }
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= trackCount() || !tracks_[static_cast<size_t>(track)]) {
        return;
    }
    // The slot is emptied before callbacks run. Passing false to EndChain requests no reset, so
    // the skeleton keeps the pose the track last gave it.
    TrackEntry* current = std::exchange(tracks_[static_cast<size_t>(track)], nullptr);
    DropQueue(*current);
    EndChain(current, false);
    Drain();
}

void AnimationState::ClearTracks() {
    // Every track is emptied before any onEnd runs, so a callback that plays something keeps it.
    bool wasDraining = std::exchange(draining_, true);
    for (int t = 0; t < trackCount(); ++t) {
        ClearTrack(t);
    }
    // The old value is restored rather than set to false, so that a call made from within a
    // callback leaves the delivery to the Drain already running.
    draining_ = wasDraining;
    Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < trackCount() ? tracks_[static_cast<size_t>(track)] : nullptr;
}

bool AnimationState::Playable(const Animation& animation) const {
    const SkeletonData& skeleton = data_->skeletonData();
    const auto& list = skeleton.animations;
    std::less<const Animation*> before;
    // std::less orders pointers even into different arrays, where the built-in comparison gives no
    // dependable result. Only elements of this skeleton's own list pass, since timelines refer to
    // bones and slots by index.
    bool inList =
        !list.empty() && !before(&animation, list.data()) && before(&animation, list.data() + list.size());
    if (!inList && &animation != &EmptyAnimation()) {
        Log::Error("Skeleton {0}: animation \"{1}\" belongs to other skeleton data", skeleton.name,
                   animation.name);
        return false;
    }
    if (!FitsSkeleton(animation, skeleton)) {
        Log::Error(
            "Skeleton {0}: animation \"{1}\" has timelines without keys or for bones or slots the skeleton "
            "does not have",
            skeleton.name, animation.name);
        return false;
    }
    return true;
}

bool AnimationState::PrepareTrack(int track) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("Skeleton {0}: track {1} is outside 0..{2}", data_->skeletonData().name, track,
                   kMaxTracks - 1);
        return false;
    }
    // Tracks skipped over on the way to a high number are null, so code that walks tracks_ has to
    // allow for null.
    if (track >= trackCount()) {
        tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
    }
    return true;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    TrackEntry* entry;
    if (freeEntries_.empty()) {
        // Each entry is allocated on its own, so links between entries and pointers given to
        // callers survive growth of the store.
        entryStore_.push_back(std::make_unique<TrackEntry>());
        entry = entryStore_.back().get();
        // Every entry can end up ended and then free: room for all, so Update never grows them.
        freeEntries_.reserve(entryStore_.size());
        endedEntries_.reserve(entryStore_.size());
    } else {
        entry = freeEntries_.back();
        freeEntries_.pop_back();
    }
    entry->Reset(track, animation, loop);
    return entry;
}

// ---- time ----

void AnimationState::Update(float delta) {
    // Until this point an ended entry keeps its contents, so a pointer to it can still be read
    // after its end callback.
    RecycleEnded();
    float seconds = delta * timeScale;
    // The negated comparison stops a NaN step as well as zero and negative ones.
    if (!(seconds > 0)) {
        return;
    }
    for (int t = 0; t < trackCount(); ++t) {
        UpdateTrack(t, seconds);
    }
    // Callbacks wait until every track has moved, so they can change tracks without disturbing the
    // loop above.
    Drain();
}

void AnimationState::UpdateTrack(int track, float delta) {
    TrackEntry* head = tracks_[static_cast<size_t>(track)];
    if (!head) {
        return;
    }
    // Entries being mixed out keep playing (and firing) until their mix is over.
    for (TrackEntry* from = head->mixingFrom_; from; from = from->mixingFrom_) {
        float step = delta * ScaleOf(*from);
        Advance(*from, step);
        // The mix clock sits on the newer entry of each pair and runs at that entry's time scale;
        // the oldest entry has nothing to fade over.
        if (from->mixingFrom_) {
            from->mixTime_ += step;
        }
    }
    float step = delta * ScaleOf(*head);
    if (head->started_) {
        Advance(*head, step);
        if (head->mixingFrom_) {
            head->mixTime_ += step;
        }
    } else if (float left = head->delay() - step; left > 0) {
        head->delay_ = left;
        head->delayFromEnd_ = false;
    } else {
        Begin(*head, -left);
    }
    DropFinishedMixes(*head);
    StartQueued(track);
}

void AnimationState::Begin(TrackEntry& entry, float overshoot) {
    entry.started_ = true;
    entry.delay_ = 0;
    entry.delayFromEnd_ = false;
    // The overshoot counts towards the fade too, so a start in mid-step does not leave the mix
    // behind the animation.
    entry.mixTime_ = entry.mixingFrom_ ? overshoot : 0;
    // Start is queued before Advance so that it reaches callbacks ahead of the entry's events and
    // completions.
    Queue(Notice::Start, entry);
    Advance(entry, overshoot);
}

void AnimationState::Advance(TrackEntry& entry, float seconds) {
    float from = entry.trackTime_;
    float to = from + seconds;
    entry.trackTime_ = to;
    // The first advance is handled even when it is zero long, so an event at time 0 fires, and
    // fires only once.
    bool first = !entry.eventsBegun_;
    entry.eventsBegun_ = true;
    if (seconds > 0 || first) {
        QueueTimedNotices(entry, from, to, first);
    }
}

// Events passed between the two track times and a completion at every pass end crossed. The
// first advance of an entry includes `from` itself.
void AnimationState::QueueTimedNotices(TrackEntry& entry, float from, float to, bool first) {
    float duration = entry.animation().duration;
    if (duration <= 0) {
        if (first) {
            // The lower bound is exclusive, so -1 lets an event at time 0 through. An animation
            // without length completes once, even when looping.
            QueueEventsBetween(entry, -1, 0);
            Queue(Notice::Complete, entry);
        }
        return;
    }
    VisitPasses(
        from, to, duration, entry.loop, first,
        [&](float after, float upTo) { QueueEventsBetween(entry, after, upTo); },
        [&] { Queue(Notice::Complete, entry); });
}

void AnimationState::QueueEventsBetween(TrackEntry& entry, float after, float upTo) {
    for (const AnimationEvent& event : entry.animation().events) {
        // The window leaves out its start and includes its end, so an event exactly on the border
        // of two steps belongs to the earlier one and is not repeated.
        if (event.time > after && event.time <= upTo) {
            Queue(Notice::Event, entry, &event);
        }
    }
}

void AnimationState::DropFinishedMixes(TrackEntry& head) {
    for (TrackEntry* entry = &head; entry->mixingFrom_; entry = entry->mixingFrom_) {
        // Once an entry has its full share, nothing older shows through, so the whole chain below
        // it ends together and its properties are marked for a reset.
        if (!Waiting(*entry) && MixFraction(*entry) >= 1) {
            EndChain(std::exchange(entry->mixingFrom_, nullptr), true);
            return;
        }
    }
}

void AnimationState::StartQueued(int track) {
    auto t = static_cast<size_t>(track);
    // One long step can pass the start of several queued entries, hence the loop.
    while (true) {
        TrackEntry* head = tracks_[t];
        TrackEntry* next = head ? head->next_ : nullptr;
        if (!next || !head->started_ || head->trackTime_ < next->delay()) {
            return;
        }
        // The time the head played past the start point is time the next entry has played.
        float headScale = ScaleOf(*head);
        // Dividing by the head's scale turns its excess into unscaled seconds, which Begin
        // receives in the next entry's scale. An excess of 0.3 at scale 2 is 0.15 s, or 0.075 for
        // a next entry at scale 0.5.
        float seconds = headScale > 0 ? (head->trackTime_ - next->delay()) / headScale : 0.0f;
        head->next_ = nullptr;
        next->mixingFrom_ = head;
        tracks_[t] = next;
        Begin(*next, seconds * ScaleOf(*next));
        DropFinishedMixes(*next);
    }
}

// ---- leaving the track, callbacks ----

void AnimationState::DropQueue(TrackEntry& entry) {
    TrackEntry* queued = std::exchange(entry.next_, nullptr);
    while (queued) {
        TrackEntry* after = std::exchange(queued->next_, nullptr);
        End(*queued);
        queued = after;
    }
}

void AnimationState::EndChain(TrackEntry* entry, bool resetProperties) {
    while (entry) {
        TrackEntry* from = std::exchange(entry->mixingFrom_, nullptr);
        // Apply puts the listed animations' properties back to setup. Without that, a bone moved
        // only by the ended animation would stay at its last blended value. Each animation is
        // listed once.
        if (resetProperties && std::find(replacedAnimations_.begin(), replacedAnimations_.end(),
                                         &entry->animation()) == replacedAnimations_.end()) {
            replacedAnimations_.push_back(&entry->animation());
        }
        End(*entry);
        entry = from;
    }
}

void AnimationState::End(TrackEntry& entry) {
    entry.ended_ = true;
    Queue(Notice::End, entry);
}

void AnimationState::Queue(Notice notice, TrackEntry& entry, const AnimationEvent* event) {
    pending_.push_back({notice, &entry, event});
}

void AnimationState::Drain() {
    if (draining_) {
        return; // the outer Drain reaches whatever this call queued
    }
    draining_ = true;
    // Callbacks may play or clear animations and so append to pending_. The index and the fresh
    // size reach those notices too, and the copy below stays valid if the vector moves its
    // storage.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending pending = pending_[i];
        Dispatch(pending);
        if (pending.notice == Notice::End) {
            // The entry is handed over for reuse only after its end callbacks have run, as they
            // still read it.
            endedEntries_.push_back(pending.entry);
        }
    }
    pending_.clear();
    draining_ = false;
}

// For each notice the state's own callback runs before the entry's.
void AnimationState::Dispatch(const Pending& pending) {
    TrackEntry& entry = *pending.entry;
    switch (pending.notice) {
    case Notice::Start:
        if (onStart)
            onStart(entry);
        if (entry.onStart)
            entry.onStart(entry);
        break;
    case Notice::Complete:
        if (onComplete)
            onComplete(entry);
        if (entry.onComplete)
            entry.onComplete(entry);
        break;
    case Notice::Event:
        if (onEvent)
            onEvent(entry, *pending.event);
        if (entry.onEvent)
            entry.onEvent(entry, *pending.event);
        break;
    case Notice::End:
        if (onEnd)
            onEnd(entry);
        if (entry.onEnd)
            entry.onEnd(entry);
        break;
    }
}

void AnimationState::RecycleEnded() {
    for (TrackEntry* entry : endedEntries_) {
        *entry = TrackEntry(); // lets go of the callbacks' captures now
        freeEntries_.push_back(entry);
    }
    endedEntries_.clear();
}

// ---- posing ----

bool AnimationState::Apply(Skeleton& skeleton) {
    // Timeline indices mean something only for the skeleton data they were made for, so identity
    // is compared, not equal content. The error is logged once per state, not on every call.
    if (&skeleton.data() != &data_->skeletonData()) {
        if (!reportedForeignSkeleton_) {
            Log::Error("Skeleton {0}: an animation state of skeleton {1} cannot pose it",
                       skeleton.data().name, data_->skeletonData().name);
            reportedForeignSkeleton_ = true;
        }
        return false;
    }
    for (const Animation* animation : replacedAnimations_) {
        ResetProperties(skeleton, *animation);
    }
    replacedAnimations_.clear();
    for (TrackEntry* head : tracks_) {
        // Contributions are added to the current pose, so driven properties first return to setup
        // or they would pile up with each Apply. All tracks are reset before one is applied,
        // because a reset between tracks would wipe out what the lower ones had posed.
        for (TrackEntry* entry = head && Waiting(*head) ? head->mixingFrom_ : head; entry;
             entry = entry->mixingFrom_) {
            ResetProperties(skeleton, entry->animation());
        }
    }
    bool applied = false;
    for (int t = 0; t < trackCount(); ++t) {
        // The call stands left of || so that it runs for every track, even after one has reported
        // true.
        applied = ApplyTrack(t, skeleton) || applied;
    }
    return applied;
}

bool AnimationState::ApplyTrack(int track, Skeleton& skeleton) {
    TrackEntry* head = tracks_[static_cast<size_t>(track)];
    if (!head) {
        return false;
    }
    chain_.clear();
    weights_.clear();
    for (TrackEntry* entry = Waiting(*head) ? head->mixingFrom_ : head; entry; entry = entry->mixingFrom_) {
        chain_.push_back(entry);
    }
    if (chain_.empty()) {
        return false;
    }
    // Walking from newest to oldest, each entry takes its share of what the newer ones leave.
    // Shares 0.25, 0.5 and 1 give weights 0.25, 0.375 and 0.375. An alpha below 1 lowers only the
    // entry's own weight; the part given up goes to the base pose, not to older entries.
    float remaining = 1;
    for (TrackEntry* entry : chain_) {
        float share = MixFraction(*entry);
        weights_.push_back(Clamp01(entry->alpha) * share * remaining);
        remaining *= 1 - share;
    }
    // Every base is recorded before the first contribution, so all entries measure from the same
    // pose, the one lower tracks left behind.
    for (TrackEntry* entry : chain_) {
        RecordBase(skeleton, entry->animation());
    }
    // Oldest first: each rotation is unwrapped next to the one before it (see AddContribution).
    for (size_t i = chain_.size(); i-- > 0;) {
        AddContribution(skeleton, *chain_[i], weights_[i]);
    }
    // Attachments cannot be blended, so the newest entry alone decides them, from the first moment
    // of its fade.
    const TrackEntry& newest = *chain_.front();
    if (newest.alpha > 0) {
        float time = newest.AnimationTime();
        for (const SlotAttachmentTimeline& timeline : newest.animation().attachmentTimelines) {
            skeleton.SetAttachment(timeline.slot, timeline.Evaluate(time));
        }
    }
    return true;
}

// Only properties the animation has timelines for are restored; others keep their present values.
void AnimationState::ResetProperties(Skeleton& skeleton, const Animation& animation) const {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& timeline : animation.boneTimelines) {
        Bone& bone = bones[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = bone.data();
        switch (timeline.property) {
        case BoneTimeline::Property::Rotate:
            bone.rotation = setup.rotation;
            break;
        case BoneTimeline::Property::Translate:
            bone.x = setup.x;
            bone.y = setup.y;
            break;
        case BoneTimeline::Property::Scale:
            bone.scaleX = setup.scaleX;
            bone.scaleY = setup.scaleY;
            break;
        }
    }
    for (const SlotColorTimeline& timeline : animation.colorTimelines) {
        Slot& slot = skeleton.slots()[static_cast<size_t>(timeline.slot)];
        slot.color = slot.data().color;
    }
    for (const SlotAttachmentTimeline& timeline : animation.attachmentTimelines) {
        skeleton.SetAttachment(timeline.slot,
                               skeleton.slots()[static_cast<size_t>(timeline.slot)].data().attachment);
    }
}

void AnimationState::RecordBase(const Skeleton& skeleton, const Animation& animation) {
    for (const BoneTimeline& timeline : animation.boneTimelines) {
        const Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
        // The whole bone is stored whichever property the timeline drives. Recording it again for
        // another timeline gives the same values, as the skeleton does not change in between.
        float* base = &base_[static_cast<size_t>(timeline.bone) * kBoneValues];
        base[0] = bone.rotation;
        base[1] = bone.x;
        base[2] = bone.y;
        base[3] = bone.scaleX;
        base[4] = bone.scaleY;
        // Starting from 0 makes the oldest entry's rotation take the short way from the base.
        rotationOffsets_[static_cast<size_t>(timeline.bone)] = 0;
    }
    size_t slotBase = skeleton.bones().size() * kBoneValues;
    for (const SlotColorTimeline& timeline : animation.colorTimelines) {
        const Color& color = skeleton.slots()[static_cast<size_t>(timeline.slot)].color;
        float* base = &base_[slotBase + static_cast<size_t>(timeline.slot) * kSlotValues];
        base[0] = color.r;
        base[1] = color.g;
        base[2] = color.b;
        base[3] = color.a;
    }
}

// Adds weight * (keyed value - base) per property, so the base cancels out when the weights sum to
// 1. From base 10, keys 30 at 0.25 and 50 at 0.75 give 10 + 5 + 30 = 45.
void AnimationState::AddContribution(Skeleton& skeleton, const TrackEntry& entry, float weight) {
    float time = entry.AnimationTime();
    const Animation& animation = entry.animation();
    for (const BoneTimeline& timeline : animation.boneTimelines) {
        Bone& bone = skeleton.bones()[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = bone.data();
        const float* base = &base_[static_cast<size_t>(timeline.bone) * kBoneValues];
        glm::vec2 value = timeline.Evaluate(time);
        switch (timeline.property) {
        case BoneTimeline::Property::Rotate: {
            // The offset from the base is taken within half a turn of the previous entry's offset,
            // so a cross-fade between two rotations goes the short way between them.
            float& previous = rotationOffsets_[static_cast<size_t>(timeline.bone)];
            // With a previous offset of 170 and a new one of -170, the difference of -340 wraps to
            // 20 and the offset becomes 190, so the blend crosses 180 instead of swinging back
            // through 0.
            previous += ShortAngle(setup.rotation + value.x - base[0] - previous);
            bone.rotation += weight * previous;
            break;
        }
        case BoneTimeline::Property::Translate:
            // Translate keys are offsets from the setup position, while scale keys multiply the
            // setup scale.
            bone.x += weight * (setup.x + value.x - base[1]);
            bone.y += weight * (setup.y + value.y - base[2]);
            break;
        case BoneTimeline::Property::Scale:
            bone.scaleX += weight * (setup.scaleX * value.x - base[3]);
            bone.scaleY += weight * (setup.scaleY * value.y - base[4]);
            break;
        }
    }
    size_t slotBase = skeleton.bones().size() * kBoneValues;
    for (const SlotColorTimeline& timeline : animation.colorTimelines) {
        Color& color = skeleton.slots()[static_cast<size_t>(timeline.slot)].color;
        const float* base = &base_[slotBase + static_cast<size_t>(timeline.slot) * kSlotValues];
        Color keyed = timeline.Evaluate(time);
        // Colour keys are absolute and ignore the setup colour. The clamp after each addition
        // keeps every channel within 0..1.
        color.r = Clamp01(color.r + weight * (keyed.r - base[0]));
        color.g = Clamp01(color.g + weight * (keyed.g - base[1]));
        color.b = Clamp01(color.b + weight * (keyed.b - base[2]));
        color.a = Clamp01(color.a + weight * (keyed.a - base[3]));
    }
}

} // namespace engine
