/*
 * Shows one weapon object by index and swaps the character's shared mesh. Both public changes end
 * in the same pass over the weapons, and the last ID given to ChangeWeapon is remembered so that a
 * later skin can fall back on it. A caller that changes both sets the weapon first, then the skin.
 */
#include "game/characters/CharacterLiveAssetController.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void CharacterLiveAssetController::Reflect(engine::FieldVisitor& v) {
    v.Field("weapons", weapons);
    v.Field("skinMeshes", skinMeshes);
    v.Field("skinRenderer", skinRenderer);
    v.Field("attachedWeapons", attachedWeapons);
    v.Field("lastActiveWeaponID", lastActiveWeaponID);
}

// A null entry is skipped but keeps its index. An id that matches no index, such as -1, hides them
// all.
void CharacterLiveAssetController::ShowOnly(int id) {
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i]) {
            weapons[i]->SetActive(static_cast<int>(i) == id);
        }
    }
}

void CharacterLiveAssetController::ChangeWeapon(int id) {
    lastActiveWeaponID = id;
    ShowOnly(id);
}

void CharacterLiveAssetController::ChangeSkin(int id) {
    if (!weapons.empty()) {
        // With attachedWeapons {-1, 2}, skin 1 shows weapon 2, while skin 0 or an ID outside the
        // table shows lastActiveWeaponID.
        const bool known = id >= 0 && static_cast<size_t>(id) < attachedWeapons.size();
        const int attached = known ? attachedWeapons[static_cast<size_t>(id)] : -1;
        // A weapon id the skin names outside the array hides every weapon, like ChangeWeapon.
        ShowOnly(attached >= 0 ? attached : lastActiveWeaponID);
    }
    // A skin with no usable mesh keeps the current one, though the weapon has already been
    // switched.
    if (skinRenderer && id >= 0 && static_cast<size_t>(id) < skinMeshes.size() &&
        skinMeshes[static_cast<size_t>(id)]) {
        skinRenderer->sharedMesh = skinMeshes[static_cast<size_t>(id)]->sharedMesh;
    }
}

void CharacterLiveAssetController::OnValidate() {
    while (attachedWeapons.size() < skinMeshes.size()) {
        attachedWeapons.push_back(-1);
    }
}

} // namespace game
