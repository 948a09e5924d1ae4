/*
 * Puts a skin and weapon pair on a skeletal character, and finds the characters below a scene root
 * that should get it. DressHeroes matches rigs to the outfit prefab by skeleton path, adds the
 * outfits that are lacking, and goes through WearEquipped to Wear. Wear drives the controller
 * beside this component, then names the skin to the skeleton player above it. The outfit has to
 * sit directly under its character, because Of looks no deeper than the direct children.
 */
#include "game/characters/HeroOutfit.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/HeldWeapon.h"
#include "game/core/DataController.h"

namespace game {

void HeroOutfit::Reflect(engine::FieldVisitor& v) {
    v.Field("skeletonData", skeletonData);
    v.Field("skins", skins);
}

void HeroOutfit::Wear(int skinID, int weaponID) {
    // Both IDs are remembered as asked for, even when they are out of range or no controller is
    // there to apply them.
    skinID_ = skinID;
    weaponID_ = weaponID;
    if (auto* live = GetComponent<CharacterLiveAssetController>()) {
        live->ChangeWeapon(weaponID);
        live->ChangeSkin(skinID);
    } else {
        engine::Log::Error("HeroOutfit on '{0}': no CharacterLiveAssetController beside it, the weapon stays",
                           gameObject()->name());
    }
    const bool known = skinID >= 0 && static_cast<size_t>(skinID) < skins.size();
    SetSkeletonSkin(known ? skins[static_cast<size_t>(skinID)] : std::string());
}

void HeroOutfit::WearEquipped() {
    const DataController* data = DataController::Instance;
    // Without saved progress the hero wears skin 0 and weapon 0.
    Wear(data ? data->Data.SkinID : 0, data ? data->Data.WeaponID : 0);
}

void HeroOutfit::SetSkeletonSkin(const std::string& skin) {
    engine::SkeletonPlayer* player = HeldWeapon::PlayerAbove(*gameObject());
    if (!player) {
        return;
    }
    // A character not built yet takes the skin when it is.
    player->initialSkinName = skin;
    if (engine::Skeleton* skeleton = player->skeleton()) {
        skeleton->SetSkin(skin);
    }
}

HeroOutfit* HeroOutfit::Of(const engine::GameObject& character) {
    for (const auto& child : character.children()) {
        if (auto* outfit = child->GetComponent<HeroOutfit>()) {
            return outfit;
        }
    }
    return nullptr;
}

int HeroOutfit::DressHeroes(const engine::GameObject& root) {
    auto prefab = engine::Resources::Load<engine::Prefab>(kPrefab);
    if (!prefab) {
        return 0; // the resource store has reported it
    }
    // The component is read from the prefab itself, so the skeleton path is known before anything
    // is instantiated.
    const auto* model = prefab->root().GetComponent<HeroOutfit>();
    if (!model) {
        engine::Log::Error("resources/{0}: the root object '{1}' has no HeroOutfit", kPrefab,
                           prefab->root().name());
        return 0;
    }
    int dressed = 0;
    for (auto* rig : root.GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
        if (rig->player.skeletonData.path() != model->skeletonData.path()) {
            continue;
        }
        // An outfit that is already there is used again, so dressing the same hero twice does not
        // stack a second one.
        HeroOutfit* outfit = Of(*rig->gameObject());
        if (!outfit) {
            // Made as a child of the rig, so that PlayerAbove, climbing from the outfit, reaches
            // this rig's player. GetComponent finds the outfit because the prefab's root was
            // checked for one above.
            outfit = engine::Instantiate(prefab->root(), rig->transform())->GetComponent<HeroOutfit>();
        }
        outfit->WearEquipped();
        ++dressed;
    }
    if (dressed > 0) {
        const DataController* data = DataController::Instance;
        engine::Log::Info("Heroes dressed: {0} in skin {1} with weapon {2}", dressed,
                          data ? data->Data.SkinID : 0, data ? data->Data.WeaponID : 0);
    }
    return dressed;
}

} // namespace game
