#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValueKind.h"
#include "engine/tween/Tweens.h"

#include <cstdint>

namespace engine {

// One tween of the pool. A slot is freed (its callables destroyed) only while none of its own
// callbacks runs, so a callback that kills its tween never destroys itself.
struct TweenSlot {
    enum class State : uint8_t { Free, Live, Dead };

    // Hot fields first: a frame reads these for every tween.
    State state = State::Free;
    TweenValueKind kind = TweenValueKind::None;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool started = false;
    bool hasTarget = false;
    bool fresh = false;  // made during this frame's advance: waits for the next frame unless handed time
    bool listed = false; // has an entry in the pool's list (a free slot may keep its old entry)
    uint8_t running = 0; // own callbacks running in place
    float duration = 0;
    float carry = 0; // share of this frame handed on by the tween whose completion made this one
    int loops = 1;   // passes in all; -1: forever
    int id = 0;
    uint32_t serial = 0;
    double elapsed = 0;   // seconds into the current pass
    double delayLeft = 0; // seconds of delay still to wait
    int64_t pass = 0;     // passes completed (for an endless loop only its parity)
    float from[4] = {};
    float to[4] = {};
    RefBase target;
    const Object* owner = nullptr; // the target's game object (or the target), for Kill(object)

    TweenSetter setter;
    InplaceFunction<void()> onUpdate;
    TweenGetter getter;
    InplaceFunction<void()> onComplete;

    // Clears the callables and the target (their captures are released here).
    void Release() {
        setter.Reset();
        getter.Reset();
        onUpdate.Reset();
        onComplete.Reset();
        target.Reset();
        owner = nullptr;
    }
};

} // namespace engine
