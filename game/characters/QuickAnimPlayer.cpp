/*
 * Plays the named state on layer 0 from its beginning and then sets the trigger, using the
 * animator of its own object when none was assigned and doing nothing without one.
 */
#include "game/characters/QuickAnimPlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace game {

void QuickAnimPlayer::Reflect(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("animName", animName);
    v.Field("triggerName", triggerName);
}

void QuickAnimPlayer::Start() {
    if (!anim) {
        anim = gameObject()->GetComponent<engine::Animator>();
    }
    if (!anim) {
        return;
    }
    anim->Play(animName, 0, 0);
    anim->SetTrigger(triggerName);
    anim->keepAnimatorStateOnDisable = true;
}

} // namespace game
