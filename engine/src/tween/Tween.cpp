/*
 * Lets callers configure and end a tween through a small handle. Each call looks the slot up again
 * in the current pool, so a handle whose tween has ended does nothing and needs no check by the
 * caller. The setters return the handle itself to allow chaining.
 */
#include "engine/tween/Tween.h"

#include "TweenPool.h"

#include <utility>

namespace engine {

namespace {

// The live slot of `tween` in the current pool, or null (ended, killed, or no pool).
TweenSlot* SlotOf(const Tween& tween) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->Find(tween) : nullptr;
}

} // namespace

bool Tween::IsActive() const {
    return SlotOf(*this) != nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    // Step counts the delay down before it begins the tween, so a later change is ignored.
    // Negative and NaN delays become 0.
    if (TweenSlot* s = SlotOf(*this); s && !s->started) {
        s->delayLeft = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSlot* s = SlotOf(*this)) {
        s->ease = ease;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenSlot* s = SlotOf(*this)) {
        s->unscaled = unscaledTime;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenSlot* s = SlotOf(*this)) {
        // Any negative count means endless and is stored as -1; 0 is raised to a single pass.
        s->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween Tween::SetId(int id) const {
    if (TweenSlot* s = SlotOf(*this)) {
        s->id = id;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Begin folds the start value into the end value once, so the flag has no meaning after that.
    if (TweenSlot* s = SlotOf(*this); s && !s->started) {
        s->relative = relative;
    }
    return *this;
}

Tween Tween::SetTarget(const Object* target) const {
    if (TweenSlot* s = SlotOf(*this)) {
        // Goes through the pool because the slot's owner and hasTarget must change together with
        // the target.
        TweenPool::Current()->SetTarget(*s, target);
    }
    return *this;
}

Tween Tween::OnUpdate(InplaceFunction<void()> callback) const {
    if (TweenSlot* s = SlotOf(*this)) {
        s->onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(InplaceFunction<void()> callback) const {
    if (TweenSlot* s = SlotOf(*this)) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenPool* pool = TweenPool::Current()) {
        pool->Kill(*this, complete);
    }
}

} // namespace engine
