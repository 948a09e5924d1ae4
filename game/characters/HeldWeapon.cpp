/*
 * Enabling and each late update run the same check-and-set step on the skeleton's slot, and
 * disabling undoes it. Each of them finds the skeleton afresh by climbing the scene from this
 * object, so nothing is cached and a skeleton that is built later gets picked up by itself.
 */
#include "game/characters/HeldWeapon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <utility>

namespace game {

void HeldWeapon::Reflect(engine::FieldVisitor& v) {
    v.Field("slot", slot);
    v.Field("attachment", attachment);
}

engine::SkeletonPlayer* HeldWeapon::PlayerAbove(const engine::GameObject& object) {
    // A SkeletonAnimation anywhere above wins, even over a nearer SkeletonGraphic.
    if (auto* world = object.GetComponentInParent<engine::SkeletonAnimation>()) {
        return &world->player;
    }
    if (auto* graphic = object.GetComponentInParent<engine::SkeletonGraphic>()) {
        return &graphic->player;
    }
    return nullptr;
}

void HeldWeapon::Show() {
    engine::SkeletonPlayer* player = PlayerAbove(*gameObject());
    engine::Skeleton* skeleton = player ? player->skeleton() : nullptr;
    if (!skeleton) {
        return; // not built yet: the next frame tries again
    }
    const engine::Slot* hand = skeleton->FindSlot(slot);
    if (!hand) {
        // Show runs every frame, so the flag limits a wrong slot name to one log entry per
        // component.
        if (!std::exchange(reported_, true)) {
            engine::Log::Error("HeldWeapon on '{0}': the skeleton {1} has no slot '{2}' (field 'slot')",
                               gameObject()->name(), player->skeletonData.path(), slot);
        }
        return;
    }
    if (hand->attachmentName() != attachment) {
        skeleton->SetAttachment(slot, attachment);
    }
}

void HeldWeapon::OnEnable() {
    Show();
}

void HeldWeapon::LateUpdate() {
    Show();
}

void HeldWeapon::OnDisable() {
    engine::SkeletonPlayer* player = PlayerAbove(*gameObject());
    engine::Skeleton* skeleton = player ? player->skeleton() : nullptr;
    if (!skeleton) {
        return;
    }
    // Another weapon may have taken the hand already (weapons switch in any order).
    const engine::Slot* hand = skeleton->FindSlot(slot);
    // If the axe is enabled before the sword is disabled, the slot already reads axe here and
    // stays. In the opposite order the sword clears the slot and the axe then fills it.
    if (hand && hand->attachmentName() == attachment) {
        skeleton->SetAttachment(slot, "");
    }
}

} // namespace game
