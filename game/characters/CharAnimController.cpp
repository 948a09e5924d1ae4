/*
 * Plays character states on an Animator and switches the ragdoll against it. Both PlayAnim
 * overloads enable the animator, turn the ragdoll off, reset the last trigger and then play;
 * DisableAnimator goes the other way. CurrentTrigger links TriggerAnim to the later plays, and the
 * entries of characterAnims are indexed by the number of the state.
 */
#include "game/characters/CharAnimController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace game {

void CharAnimController::Reflect(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("characterAnims", characterAnims);
    v.Field("ragdollColliders", ragdollColliders);
    v.Field("ragdollRigids", ragdollRigids);
    v.Field("rootRigid", rootRigid);
    v.Field("refresh", refresh);
    v.Field("CurrentAnim", CurrentAnim);
    v.Field("CurrentTrigger", CurrentTrigger);
    // For buttons and level events: a state by its number, a trigger, the ragdoll switch.
    v.Method("PlayState", [this](int state) {
        // The number comes from data, so it is checked before the cast; 0 to 9 pass.
        if (state < 0 || state >= kCharacterAnimationStateCount) {
            engine::Log::Error("CharAnimController on {0}: PlayState has no state {1}", gameObject()->name(),
                               state);
            return;
        }
        PlayAnim(static_cast<CharacterAnimationState>(state));
    });
    v.Method("TriggerAnim", [this](std::string trigger) { TriggerAnim(trigger); });
    v.Method("DisableAnimator", [this](bool enableRagdoll) { DisableAnimator(enableRagdoll); });
}

// Lower-cases the state's name and adds at least two digits: (Run, 3) gives "run03" and (Run, 12)
// gives "run12".
std::string CharAnimController::VariantName(CharacterAnimationState state, int variant) {
    std::string name(StateName(state));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", variant);
    return name + digits;
}

// The name stays in CurrentTrigger, so each later play resets the same trigger again until
// TriggerAnim stores another.
void CharAnimController::ResetPendingTrigger() {
    if (!CurrentTrigger.empty()) {
        anim->ResetTrigger(CurrentTrigger);
    }
}

void CharAnimController::PlayAnim(CharacterAnimationState state, float speed, float normalizedTime, int layer,
                                  bool resetTransform) {
    if (!anim) {
        return;
    }
    // DisableAnimator may have switched the animator off, so it is enabled before anything is
    // played.
    anim->SetEnabled(true);
    if (!CurrentTrigger.empty()) {
        anim->ResetTrigger(CurrentTrigger);
        anim->StopPlayback();
    }
    SetRagdollActive(false, resetTransform);
    const auto index = static_cast<size_t>(state);
    // A state beyond the list counts as having no variants, and a count of 0 or 1 skips the random
    // pick: Run with NumAnims 1 plays "run00".
    const int count = index < characterAnims.size() ? characterAnims[index].NumAnims : 0;
    const int variant = count > 1 ? engine::Random::Range(0, count) : 0;
    CurrentAnim = VariantName(state, variant);
    // Play starts the clock again after the playback stop above.
    anim->Play(CurrentAnim, layer, normalizedTime);
    // Set on every play, which also ends the zero speed that PauseAnimAt leaves behind.
    anim->speed = speed;
}

void CharAnimController::PlayAnim(const std::string& animName, float speed, float normalizedTime, int layer,
                                  bool resetTransform) {
    if (!anim) {
        return;
    }
    anim->SetEnabled(true);
    SetRagdollActive(false, resetTransform);
    ResetPendingTrigger();
    anim->Play(animName, layer, normalizedTime);
    anim->speed = speed;
}

void CharAnimController::PauseAnimAt(const std::string& animName, float time) {
    if (!anim) {
        return;
    }
    // Zero speed keeps the pose from moving on after Play jumps to the given time.
    anim->speed = 0;
    anim->Play(animName, 0, time);
}

void CharAnimController::TriggerAnim(const std::string& trigger, float speed) {
    if (!anim) {
        return;
    }
    SetRagdollActive(false, false);
    // A trigger that is already set is not set again, but the speed below still applies.
    if (!anim->GetBool(trigger)) {
        CurrentTrigger = trigger;
        anim->SetTrigger(trigger);
    }
    anim->speed = speed;
}

void CharAnimController::DisableAnimator(bool enableRagdoll) {
    if (anim) {
        anim->SetEnabled(false);
    }
    if (enableRagdoll) {
        SetRagdollActive(true, false);
    }
}

// Active makes the colliders solid and the bodies dynamic; inactive makes them triggers and
// kinematic. With no colliders listed the bodies are left alone too.
void CharAnimController::SetRagdollActive(bool active, bool resetTransform) {
    if (!ragdollColliders.empty()) {
        for (auto& collider : ragdollColliders) {
            if (collider) {
                collider->SetIsTrigger(!active);
            }
        }
        for (auto& body : ragdollRigids) {
            if (body) {
                // Both velocities are cleared on either switch, so a body carries no old motion
                // into its new mode.
                body->SetAngularVelocity(glm::vec3(0));
                body->SetVelocity(glm::vec3(0));
                body->SetIsKinematic(!active);
            }
        }
    }
    if (!active && resetTransform && rootRigid) {
        engine::Transform* root = rootRigid->transform();
        // Only the turn about the vertical axis is kept: (20, 90, 5) becomes (0, 90, 0), which
        // stands a fallen character upright.
        root->SetLocalEulerAngles({0, root->localEulerAngles().y, 0});
    }
}

void CharAnimController::OnValidate() {
    // The list only grows, so counts already entered survive.
    if (characterAnims.size() < static_cast<size_t>(kCharacterAnimationStateCount)) {
        characterAnims.resize(kCharacterAnimationStateCount);
    }
    for (size_t i = 0; i < characterAnims.size(); ++i) {
        characterAnims[i].Name = "State " + std::string(StateName(static_cast<CharacterAnimationState>(i)));
    }
    if (!refresh || !gameObject()) {
        return;
    }
    // The flag works as a one-time button: it is cleared before the parts are collected.
    refresh = false;
    ragdollColliders.clear();
    ragdollRigids.clear();
    for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        ragdollColliders.emplace_back(collider);
    }
    for (auto* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        ragdollRigids.emplace_back(body);
    }
    SetRagdollActive(false);
}

} // namespace game
