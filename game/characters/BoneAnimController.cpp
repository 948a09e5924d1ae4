/*
 * Drives a skeleton through the player held by RigData or animatorGraphic. Playing, skin, time
 * scale and fade follow isGraphic, while queueing, flipping, stopping and reading the current
 * animation go to RigData whatever isGraphic says. OnEnable and Update share lastRecordTime, which
 * lets the world skeleton move on while the game's time scale is zero.
 */
#include "game/characters/BoneAnimController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

void BoneAnimController::Reflect(engine::FieldVisitor& v) {
    v.Field("RigData", RigData);
    v.Field("animatorGraphic", animatorGraphic);
    v.Field("isGraphic", isGraphic);
    v.Field("meshRenderer", meshRenderer);
    v.Field("IgnoreTimescale", IgnoreTimescale);
    v.Field("deltaTime", deltaTime);
    v.Field("lastRecordTime", lastRecordTime);
}

engine::SkeletonPlayer* BoneAnimController::WorldPlayer() const {
    return RigData ? &RigData->player : nullptr;
}

// Does not fall back: with isGraphic set and no animatorGraphic the result is null, even when
// RigData is there.
engine::SkeletonPlayer* BoneAnimController::ActivePlayer() const {
    if (isGraphic) {
        return animatorGraphic ? &animatorGraphic->player : nullptr;
    }
    return WorldPlayer();
}

// The first paused frame after enabling advances by one frame, not by the time spent disabled.
void BoneAnimController::OnEnable() {
    lastRecordTime = engine::Time::realtimeSinceStartup();
}

// While the game is paused the world skeleton's own update sees no time; this one feeds it the
// real time of the frame instead.
void BoneAnimController::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    if (IgnoreTimescale && engine::Time::timeScale() == 0 && RigData && RigData->player.valid()) {
        deltaTime = now - lastRecordTime;
        RigData->player.Update(deltaTime);
    }
    // Recorded in unpaused frames too, so a pause starts with a one-frame step: with frames at
    // 10.00 and 10.02 seconds, the first paused update gets 0.02.
    lastRecordTime = now;
}

// Works on the entry that SetAnimation returns, so mix, delay and callback belong to this one play
// and must be set again for the next.
engine::TrackEntry* BoneAnimController::PlayAnim(std::string_view anim, bool loop, bool mixPrevious,
                                                 float delay, std::function<void()> onEnd) {
    engine::SkeletonPlayer* player = ActivePlayer();
    if (!player || !player->state()) {
        engine::Log::Error("BoneAnimController on {0}: no skeleton to play {1}",
                           gameObject() ? gameObject()->name() : std::string("?"), std::string(anim));
        return nullptr;
    }
    engine::TrackEntry* entry = player->state()->SetAnimation(0, anim, loop);
    if (!entry) {
        return nullptr;
    }
    // With mixPrevious the entry keeps the mix duration it was created with; zero makes the cut.
    if (!mixPrevious) {
        entry->SetMixDuration(0);
    }
    entry->SetDelay(delay);
    if (onEnd) {
        entry->onComplete = [onEnd = std::move(onEnd)](engine::TrackEntry&) { onEnd(); };
    }
    return entry;
}

// Takes its own mix duration instead of a mixPrevious flag, so a queued animation blends in by
// default while a played one cuts.
engine::TrackEntry* BoneAnimController::AddAnimToQueue(std::string_view anim, bool loop, float delay,
                                                       float mixDuration) {
    engine::SkeletonPlayer* player = WorldPlayer();
    if (!player || !player->state()) {
        engine::Log::Error("BoneAnimController on {0}: no world skeleton to queue {1}",
                           gameObject() ? gameObject()->name() : std::string("?"), std::string(anim));
        return nullptr;
    }
    engine::TrackEntry* entry = player->state()->AddAnimation(0, anim, loop, delay);
    if (entry) {
        entry->SetMixDuration(mixDuration);
    }
    return entry;
}

std::string BoneAnimController::CurrentAnimationName() const {
    engine::SkeletonPlayer* player = WorldPlayer();
    if (!player || !player->state()) {
        return {};
    }
    engine::TrackEntry* current = player->state()->GetCurrent(0);
    return current ? current->animation().name : std::string();
}

void BoneAnimController::SetCurrentAnimationName(std::string_view anim) {
    engine::SkeletonPlayer* player = WorldPlayer();
    if (player && player->state()) {
        player->state()->SetAnimation(0, anim, true);
    }
}

void BoneAnimController::ChangeSkin(std::string_view skin) {
    engine::SkeletonPlayer* player = ActivePlayer();
    if (player && player->skeleton()) {
        player->skeleton()->SetSkin(skin);
    }
}

// The flag is written to both the player and its skeleton, so the two agree at once.
void BoneAnimController::FlipX(bool isFlip) {
    if (auto* player = WorldPlayer(); player && player->skeleton()) {
        player->flipX = isFlip;
        player->skeleton()->flipX = isFlip;
    }
}

void BoneAnimController::StopAllAnimations(bool resetPose) {
    engine::SkeletonPlayer* player = WorldPlayer();
    if (!player || !player->state()) {
        return;
    }
    player->state()->ClearTracks();
    if (resetPose && player->skeleton()) {
        player->skeleton()->SetToSetupPose();
    }
}

// Poses the skeleton from what the animation state holds now, without advancing time. The setup
// pose itself comes from StopAllAnimations with resetPose.
void BoneAnimController::SetUpPose() {
    engine::SkeletonPlayer* player = WorldPlayer();
    if (player && player->state() && player->skeleton()) {
        player->state()->Apply(*player->skeleton());
    }
}

void BoneAnimController::SetDrawOrder(int order) {
    // An assigned meshRenderer wins, then the rig, then a renderer found on the object. The result
    // is kept in the field, so later calls skip the search.
    if (!meshRenderer && RigData) {
        meshRenderer = RigData.get();
    }
    if (!meshRenderer && gameObject()) {
        meshRenderer = gameObject()->GetComponent<engine::Renderer>();
    }
    if (meshRenderer) {
        meshRenderer->sortingOrder = order;
    }
}

void BoneAnimController::SetTimeScale(float timeScale) {
    if (engine::SkeletonPlayer* player = ActivePlayer()) {
        player->timeScale = timeScale;
    }
}

void BoneAnimController::Fade(float to, float time) {
    if (isGraphic) {
        if (!animatorGraphic) {
            return;
        }
        // The tween runs on after this call returns, so it captures its own reference and checks
        // it at every step.
        engine::Ref<engine::SkeletonGraphic> graphic = animatorGraphic;
        engine::Tweens::Value(graphic->color.a, to, time, [graphic](float a) {
            if (graphic) {
                graphic->color.a = a;
            }
        });
        return;
    }
    if (!RigData) {
        return;
    }
    // The player's colour is the one the skeleton takes at every update.
    engine::Ref<engine::SkeletonAnimation> rig = RigData;
    // Starts from the player's present alpha. Each step writes the skeleton as well, so its colour
    // matches before the next update copies it.
    engine::Tweens::Value(rig->player.color.a, to, time, [rig](float a) {
        if (rig) {
            rig->player.color.a = a;
            if (rig->skeleton()) {
                rig->skeleton()->color.a = a;
            }
        }
    });
}

} // namespace game
