/*
 * Freezes the rig by setting its time scale to 0, then a delayed call sets it back to 1. A missing
 * rig is logged and nothing is scheduled.
 */
#include "game/mechanics/PauseBoneAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kHoldSeconds = 0.5f;
} // namespace

void PauseBoneAnimation::Reflect(engine::FieldVisitor& v) {
    v.Field("rigAnimation", rigAnimation);
    v.Field("currentEntry", currentEntry);
}

void PauseBoneAnimation::Start() {
    if (!rigAnimation) {
        engine::Log::Error("PauseBoneAnimation on {0}: rigAnimation is not set", gameObject()->name());
        return;
    }
    rigAnimation->player.timeScale = 0;
    // The callback holds its own reference and tests it, as the rig may be gone by then.
    engine::Ref<engine::SkeletonAnimation> rig = rigAnimation;
    engine::Tweens::DelayedCall(kHoldSeconds, [rig] {
        if (rig)
            rig->player.timeScale = 1;
    }).SetTarget(this);
}

} // namespace game
