/*
 * Stores tweens in reusable slots and steps them once per Advance. Create fills a slot and returns
 * a handle made of its index and serial; Step then takes it through the delay, Begin (start
 * value), Apply (setter and OnUpdate) and Finish (OnComplete). User callbacks may create or kill
 * tweens at almost any of these points, so a slot is first marked dead and is freed only when none
 * of its own callbacks is running. Time left over when a tween ends passes through carry_ to
 * tweens made in its OnComplete, which keeps chains from losing part of a frame.
 */
#include "TweenPool.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace engine {

namespace {

// Clock noise: a tween within this many seconds of its end has ended (sixty frames of 1/60 s in
// float do not add up to exactly one second).
constexpr double kEpsilon = 1e-6;

uint32_t lastSerial = 0; // shared by every pool, so a handle never names a tween of another pool

// Kind None has no components, so Interpolate writes nothing for it and the setter gets the zeros
// it was given.
int ComponentCount(TweenValueKind kind) {
    switch (kind) {
    case TweenValueKind::None:
        return 0;
    case TweenValueKind::Float:
        return 1;
    case TweenValueKind::Vector2:
        return 2;
    case TweenValueKind::Vector3:
        return 3;
    default:
        return 4;
    }
}

glm::quat ToQuat(const float* v) {
    return TweenValue<glm::quat>::Unpack(v);
}

// Exact at both ends, so a finished tween lands on its end value bit for bit.
void Interpolate(TweenValueKind kind, const float* a, const float* b, float t, float* out) {
    if (kind == TweenValueKind::Quaternion) {
        const glm::quat q = t == 0 ? ToQuat(a) : t == 1 ? ToQuat(b) : glm::slerp(ToQuat(a), ToQuat(b), t);
        TweenValue<glm::quat>::Pack(q, out);
        return;
    }
    const int n = ComponentCount(kind);
    for (int i = 0; i < n; ++i) {
        // The ends are copied because the formula can round: from 1e8 to 1 in float, b - a becomes
        // -1e8 and t = 1 would give 0. Outside 0 to 1 the formula extrapolates, which Back and
        // Elastic need.
        out[i] = t == 0 ? a[i] : t == 1 ? b[i] : a[i] + (b[i] - a[i]) * t;
    }
}

// A component counts as owned by its game object, so killing by game object also reaches tweens on
// its components. Anything else, even a component without a game object, is its own owner.
const Object* OwnerOf(const Object* target) {
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        if (component->gameObject()) {
            return component->gameObject();
        }
    }
    return target;
}

std::string NameOf(const Object* target) {
    if (const auto* object = dynamic_cast<const GameObject*>(target)) {
        return object->name();
    }
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        return std::string(component->TypeName()) + " of " + component->name();
    }
    return "no target";
}

} // namespace

TweenPool::TweenPool(int capacity) {
    Reserve(capacity);
}

TweenPool* TweenPool::Current() {
    TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->pool_.get() : nullptr;
}

// Only ever grows. Whole chunks are allocated, but only indices below capacity_ are handed out:
// 300 wanted makes two chunks of 256 slots and uses 300 of them.
void TweenPool::Reserve(int capacity) {
    const uint32_t wanted = static_cast<uint32_t>(std::max(capacity, 1));
    const uint32_t first = capacity_;
    if (wanted <= first) {
        return;
    }
    list_.reserve(wanted);
    free_.reserve(wanted);
    limbo_.reserve(wanted);
    while (chunks_.size() * kChunkSize < wanted) {
        chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    }
    capacity_ = wanted;
    // Pushed from high to low, so that Acquire, which takes from the back, hands out the lowest
    // new index first.
    for (uint32_t i = wanted; i-- > first;) {
        free_.push_back(i);
    }
}

void TweenPool::Grow() {
    const int before = Capacity();
    const int after = before * 2;
    Log::Error(
        "Tweens: all {0} tweens are in use; the pool grows to {1} (give Tweens::Init a larger capacity)",
        before, after);
    Reserve(after);
}

uint32_t TweenPool::Acquire() {
    if (free_.empty()) {
        Grow();
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& s = At(index);
    std::fill(std::begin(s.from), std::end(s.from), 0.0f);
    std::fill(std::begin(s.to), std::end(s.to), 0.0f);
    s.elapsed = s.delayLeft = 0;
    s.duration = 0;
    // A tween made during an advance gets the share of the frame left by the tween whose
    // OnComplete is running. Made in any other callback it gets 0 and first moves in the next
    // frame.
    s.carry = advancing_ ? carry_ : 0;
    s.pass = 0;
    s.loops = 1;
    s.id = 0;
    // Serial 0 means no tween in a handle, so it is skipped when the counter wraps.
    if (++lastSerial == 0) {
        ++lastSerial;
    }
    s.serial = lastSerial;
    s.kind = TweenValueKind::None;
    s.ease = Ease::Linear;
    s.loopType = LoopType::Restart;
    s.state = TweenSlot::State::Live;
    s.unscaled = s.relative = s.started = s.hasTarget = false;
    s.fresh = advancing_;
    // A slot freed since the last advance may still have its list entry; a second one would step
    // the tween twice per frame.
    if (!s.listed) {
        s.listed = true;
        list_.push_back(index);
    }
    ++live_;
    return index;
}

void TweenPool::MarkDead(TweenSlot& slot) {
    if (slot.state == TweenSlot::State::Live) {
        slot.state = TweenSlot::State::Dead;
        --live_;
    }
}

// A slot freed during an advance waits in limbo until the advance ends: its entry may lie behind the
// advance, where a tween taking it would miss this frame's step. The one exception is the slot the
// advance is stepping (`inPlace`): a tween its completion makes takes it and is stepped at once.
void TweenPool::FreeIfIdle(uint32_t index, bool inPlace) {
    TweenSlot& s = At(index);
    if (s.state != TweenSlot::State::Dead || s.running > 0) {
        return;
    }
    s.state = TweenSlot::State::Free;
    s.Release();
    (advancing_ && !inPlace ? limbo_ : free_).push_back(index);
}

void TweenPool::Stop(uint32_t index) {
    MarkDead(At(index));
    FreeIfIdle(index, false);
}

Tween TweenPool::Create(TweenValueKind kind, const Object* target, const float* from, const float* end,
                        float duration, TweenSetter setter, TweenGetter getter) {
    // The negated test also catches NaN.
    if (!(duration >= 0) || std::isinf(duration)) {
        Log::Error("Tweens: a duration of {0} s is not valid; the tween on {1} runs for 0 s", duration,
                   NameOf(target));
        duration = 0;
    }
    const uint32_t index = Acquire();
    TweenSlot& s = At(index);
    s.kind = kind;
    // Four floats are read whatever the kind, so both arrays must hold four.
    std::copy(end, end + 4, s.to);
    if (from) {
        std::copy(from, from + 4, s.from);
    } else {
        // Without a start value the getter is kept, and Begin reads the value after the delay,
        // when the tween really starts.
        s.getter = std::move(getter);
    }
    s.duration = duration < kEpsilon ? 0 : duration;
    s.setter = std::move(setter);
    SetTarget(s, target);
    return Tween(index, s.serial);
}

TweenSlot* TweenPool::Find(const Tween& tween) {
    if (tween.serial_ == 0 || tween.index_ >= capacity_) {
        return nullptr;
    }
    // The index alone is not enough, since the slot may hold a newer tween by now; the serial
    // tells them apart.
    TweenSlot& s = At(tween.index_);
    return s.serial == tween.serial_ && s.state == TweenSlot::State::Live ? &s : nullptr;
}

void TweenPool::SetTarget(TweenSlot& slot, const Object* target) {
    slot.target.Reset(target);
    slot.hasTarget = target != nullptr;
    slot.owner = target ? OwnerOf(target) : nullptr;
}

// The owner is checked too, so a tween on a component stops as soon as its game object is due to
// be destroyed. Callers test hasTarget first, because a tween without a target would also count as
// gone here.
bool TweenPool::TargetGone(const TweenSlot& slot) const {
    const Object* target = slot.target.object();
    return !target || target->IsDestroyPending() || (slot.owner != target && slot.owner->IsDestroyPending());
}

// No exception may leave this function: one passing through Advance would leave advancing_ set,
// and all later advances would be refused.
template <class Fn> bool TweenPool::Run(const RefBase& target, const char* hook, Fn&& fn) {
    const char* error = nullptr;
    std::string what;
    try {
        fn();
    } catch (const std::exception& e) {
        what = e.what();
        error = "exception";
    } catch (...) {
        error = "unknown exception";
    }
    if (error) {
        Log::Error("Tweens: {0} in {1} of a tween on {2}: {3}; the tween is stopped", error, hook,
                   NameOf(target.object()), what);
    }
    return error == nullptr;
}

template <class Fn> bool TweenPool::CallInPlace(uint32_t index, const char* hook, Fn&& fn) {
    TweenSlot& s = At(index);
    // The count keeps FreeIfIdle from releasing the slot, and with it the callable now executing,
    // when the callback kills its own tween. The slot is freed below, once the call has returned.
    ++s.running;
    const bool ok = Run(s.target, hook, std::forward<Fn>(fn));
    --s.running;
    if (!ok) {
        MarkDead(s);
    }
    if (s.state == TweenSlot::State::Live) {
        return true;
    }
    FreeIfIdle(index, false); // killed by its own callback
    return false;
}

void TweenPool::Advance(float deltaTime, float unscaledDeltaTime) {
    if (advancing_) {
        Log::Error("Tweens: Advance called from a tween callback; ignored");
        return;
    }
    deltaTime_ = std::max(deltaTime, 0.0f);
    unscaledDeltaTime_ = std::max(unscaledDeltaTime, 0.0f);
    advancing_ = true;
    size_t kept = 0;
    // By index: callbacks append new tweens (the list is reserved to the pool and never reallocates).
    for (size_t i = 0; i < list_.size(); ++i) {
        const uint32_t index = list_[i];
        TweenSlot& s = At(index);
        // Normally runs once; it repeats only when a completion has put a new tween into this same
        // slot.
        while (s.state == TweenSlot::State::Live) {
            float share = 1;
            if (s.fresh) {
                s.fresh = false;
                share = s.carry;
            }
            if (share <= 0) {
                break;
            }
            const uint32_t serial = s.serial;
            Step(index, share);
            // The next tween of a chain took this slot from the completion: step it now, with its share.
            if (s.serial == serial || !s.fresh) {
                break;
            }
        }
        if (s.state == TweenSlot::State::Free) {
            s.listed = false;
        } else {
            // Compacts the list in place and keeps creation order; kept never passes i, so no
            // unread entry is overwritten.
            list_[kept++] = index;
        }
    }
    list_.resize(kept);
    free_.insert(free_.end(), limbo_.begin(), limbo_.end());
    limbo_.clear();
    advancing_ = false;
}

void TweenPool::Step(uint32_t index, float share) {
    TweenSlot& s = At(index);
    // hasTarget tells a tween whose target has died from one that never had a target.
    if (s.hasTarget && TargetGone(s)) {
        Stop(index);
        return;
    }
    const float frame = s.unscaled ? unscaledDeltaTime_ : deltaTime_;
    double remaining = static_cast<double>(share) * frame;
    bool waited = false;
    if (s.delayLeft > 0) {
        if (remaining + kEpsilon < s.delayLeft) {
            s.delayLeft -= remaining;
            return;
        }
        // The part of the frame beyond the delay goes to the tween. With a delay of 0.05 s and
        // frames of 0.02 s, the third frame spends 0.01 s waiting and 0.01 s moving.
        remaining = std::max(0.0, remaining - s.delayLeft);
        s.delayLeft = 0;
        waited = true;
    }
    if (!s.started && !Begin(index)) {
        return;
    }
    bool finished = false;
    double leftover = 0;
    float t = 1;
    if (s.duration <= 0) {
        finished = true;
        // A tween that took no time at all hands nothing on, or a chain of them would never end.
        leftover = waited ? remaining : 0;
    } else {
        const double length = s.duration;
        double e = s.elapsed + remaining;
        if (e + kEpsilon >= length) {
            // One long frame may cover several passes. With length 0.5, elapsed 0.4 and 0.7 s to
            // add, e is 1.1 and passes is 2: a tween of 3 loops goes to pass 2 at e = 0.1, while
            // one of 2 loops finishes with 0.1 s left over.
            const auto passes = static_cast<int64_t>(std::floor((e + kEpsilon) / length));
            if (s.loops >= 0 && s.pass + passes >= s.loops) {
                leftover = std::max(0.0, e - static_cast<double>(s.loops - s.pass) * length);
                s.pass = s.loops - 1;
                e = length;
                finished = true;
            } else {
                s.pass = s.loops >= 0 ? s.pass + passes : (s.pass + passes) % 2; // endless: parity is enough
                e = std::max(0.0, e - static_cast<double>(passes) * length);
            }
        }
        s.elapsed = e;
        t = finished ? 1.0f : static_cast<float>(e / length);
    }
    const bool backward = s.loopType == LoopType::Yoyo && s.pass % 2 != 0;
    if (!Apply(index, t, backward) || !finished) {
        return;
    }
    // Handed on as a fraction of the frame, not in seconds, because the next tween may run on the
    // other clock. A frame of 0.1 s with 0.04 s left gives 0.4.
    Finish(index, frame > 0 ? static_cast<float>(std::min(1.0, leftover / frame)) : 0.0f, true);
}

bool TweenPool::Begin(uint32_t index) {
    TweenSlot& s = At(index);
    // Set before the getter runs, so that a getter which completes its own tween does not enter
    // Begin again.
    s.started = true;
    if (s.getter) {
        float value[4] = {};
        if (!CallInPlace(index, "the start value getter", [&] { s.getter(value); })) {
            return false;
        }
        std::copy(value, value + 4, s.from);
    }
    // The end value was an offset until now; from here on it is absolute. Rotations are combined
    // by multiplying, start first.
    if (s.relative) {
        if (s.kind == TweenValueKind::Quaternion) {
            TweenValue<glm::quat>::Pack(ToQuat(s.from) * ToQuat(s.to), s.to);
        } else {
            for (int i = 0; i < 4; ++i) {
                s.to[i] += s.from[i];
            }
        }
    }
    return true;
}

bool TweenPool::Apply(uint32_t index, float t, bool backward) {
    TweenSlot& s = At(index);
    // A backward pass mirrors time before easing, so it retraces the forward curve exactly.
    const float eased = Easing::Evaluate(s.ease, backward ? 1 - t : t);
    if (s.setter) {
        float value[4] = {};
        Interpolate(s.kind, s.from, s.to, eased, value);
        if (!CallInPlace(index, "the value setter", [&] { s.setter(value); })) {
            return false;
        }
    }
    if (s.onUpdate) {
        // Held outside the slot while it runs, so the callback may replace itself.
        InplaceFunction<void()> update = std::move(s.onUpdate);
        const bool live = CallInPlace(index, "OnUpdate", [&] { update(); });
        // Put back only if the callback has not set a new one and the tween is still live.
        if (live && !s.onUpdate) {
            s.onUpdate = std::move(update);
        }
        return live;
    }
    return true;
}

void TweenPool::Finish(uint32_t index, float carry, bool inPlace) {
    TweenSlot& s = At(index);
    // Dead before OnComplete runs, so inside the callback the handle is inactive and killing it
    // does nothing.
    MarkDead(s);
    InplaceFunction<void()> done = std::move(s.onComplete);
    if (!done) {
        FreeIfIdle(index, inPlace);
        return;
    }
    // Freed before the callback, so that the chain's next tween can take this very slot.
    const RefBase target = s.target;
    FreeIfIdle(index, inPlace);
    // Finish can nest when an OnComplete completes another tween; restoring the value gives tweens
    // made afterwards in the outer callback their proper share.
    const float saved = carry_;
    carry_ = std::clamp(carry, 0.0f, 1.0f);
    Run(target, "OnComplete", [&] { done(); });
    carry_ = saved;
}

void TweenPool::CompleteNow(uint32_t index) {
    TweenSlot& s = At(index);
    if (s.state != TweenSlot::State::Live) {
        return;
    }
    if (s.hasTarget && TargetGone(s)) {
        Stop(index);
        return;
    }
    // A tween completed before its first step still reads its start value and resolves a relative
    // end, or it would land on the wrong value.
    if (!s.started && !Begin(index)) {
        return;
    }
    s.delayLeft = 0;
    if (s.loops > 0) {
        s.pass = s.loops - 1;
    }
    // A Yoyo tween of 2 loops ends on pass 1, which runs backward, so it lands on its start value.
    // An endless one has no last pass and lands on its end value.
    const bool backward = s.loopType == LoopType::Yoyo && s.loops > 0 && s.pass % 2 != 0;
    if (Apply(index, 1, backward)) {
        // Nothing is carried over: a tween made by this OnComplete during an advance waits for the
        // next frame.
        Finish(index, 0, false);
    }
}

void TweenPool::Kill(const Tween& tween, bool complete) {
    if (!Find(tween)) {
        return;
    }
    if (complete) {
        CompleteNow(tween.index_);
    } else {
        Stop(tween.index_);
    }
}

template <class Match> int TweenPool::KillWhere(Match&& match, bool complete) {
    int count = 0;
    // Tweens made while killing (by the OnComplete of a completed one) are newer and survive.
    const uint32_t newest = lastSerial;
    // The size is fixed up front because completions may append entries. A new tween may also take
    // a slot freed in this loop, which is what the serial test is for.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = list_[i];
        const TweenSlot& s = At(index);
        if (s.state != TweenSlot::State::Live || s.serial > newest || !match(s)) {
            continue;
        }
        ++count;
        if (complete) {
            CompleteNow(index);
        } else {
            Stop(index);
        }
    }
    return count;
}

int TweenPool::Kill(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    return KillWhere(
        [target](const TweenSlot& s) {
            const Object* own = s.target.object();
            // Passing a component leaves the tweens of its game object and sibling components
            // alone.
            return own && (own == target || s.owner == target);
        },
        complete);
}

int TweenPool::KillById(int id, bool complete) {
    // Id 0 is the initial value, so it matches each live tween that was given no other id.
    return KillWhere([id](const TweenSlot& s) { return s.id == id; }, complete);
}

int TweenPool::KillAll(bool complete) {
    return KillWhere([](const TweenSlot&) { return true; }, complete);
}

bool TweenPool::IsTweening(const Object* target) const {
    if (!target) {
        return false;
    }
    for (uint32_t index : list_) {
        const TweenSlot& s = At(index);
        const Object* own = s.target.object();
        // A tween whose target is going away stays live until its next step, so TargetGone is
        // asked here as well.
        if (s.state == TweenSlot::State::Live && own && (own == target || s.owner == target) &&
            !TargetGone(s)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
