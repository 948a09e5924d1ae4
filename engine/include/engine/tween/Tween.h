#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/LoopType.h"

#include <cstdint>

namespace engine {

class Object;

// A handle to one tween of the current TweenSystem: a small value that is safe to keep, copy and
// use after the tween has ended (it then reads as inactive and every call does nothing), because it
// names the tween by slot and by a serial number that no later tween reuses.
//
// The options return the handle so they chain: Tweens::Move(t, p, 1).SetEase(Ease::OutQuad).
// Set them right after making the tween: delay, relative and loops are read when it starts.
class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes or is killed.
    bool IsActive() const;

    // Waits this many seconds (on the tween's own clock) before starting; the start value is read
    // when the delay ends.
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // Unscaled (real) time when true: the tween goes on while the time scale is 0 (UI widgets).
    Tween SetUpdate(bool unscaledTime = true) const;
    // Number of passes (1 by default, 0 counts as 1, -1 or less repeats forever).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // A number of the caller's choice for Tweens::KillById.
    Tween SetId(int id) const;
    // The end value is an offset from the start value (a rotation end is applied after the start).
    Tween SetRelative(bool relative = true) const;
    // The object the tween belongs to: Tweens::Kill(target) cancels it, and it ends silently once
    // the target is destroyed. Value tweens and delayed calls have none unless given one here.
    Tween SetTarget(const Object* target) const;
    // Called after every step, after the value was written.
    Tween OnUpdate(InplaceFunction<void()> callback) const;
    // Called once when the last pass ends (or by Complete); not called when the tween is killed or
    // its target destroyed.
    Tween OnComplete(InplaceFunction<void()> callback) const;

    // Stops the tween where it is; with `complete`, jumps to its end value and calls OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end value (the end of the last pass; for an endless loop, the end of a forward
    // pass), calls OnUpdate and OnComplete, and ends the tween.
    void Complete() const { Kill(true); }

    bool operator==(const Tween&) const = default;

private:
    friend class TweenPool;
    Tween(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}

    uint32_t index_ = 0;
    uint32_t serial_ = 0; // 0: no tween
};

} // namespace engine
