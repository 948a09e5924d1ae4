#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"

#include <string>
#include <vector>

namespace game {

// How the shop's skins and weapons look on a skeletal character. It sits on an outfit object
// under the character, next to the CharacterLiveAssetController whose weapons are the outfit's
// HeldWeapon children and whose skin-to-weapon table says which skin brings its own weapon; this
// component adds the skeleton skin of each catalogue skin.
//
// The hero's outfit is the prefab kPrefab. The stage dresses the heroes of every level when it
// starts, the shop dresses its display figure and the current level's hero.
class HeroOutfit : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Characters/BoyOutfit";

    // The characters this outfit fits: those whose skeleton file has this path.
    engine::Asset<engine::SkeletonData> skeletonData;
    // The skeleton skin of each catalogue skin ID ("" or a missing entry: the default skin).
    std::vector<std::string> skins;

    // The weapon first (ChangeWeapon), then the skin (ChangeSkin, so a skin's own weapon replaces
    // the chosen one), then the skeleton skin by name.
    void Wear(int skinID, int weaponID);
    // The equipped skin and weapon of the saved progress.
    void WearEquipped();
    int skinID() const { return skinID_; }
    int weaponID() const { return weaponID_; }

    // Dresses every character under `root` (inactive ones too) that uses the hero outfit's skeleton
    // in the equipped items, adding the outfit to those that have none yet. Returns how many.
    static int DressHeroes(const engine::GameObject& root);
    // The outfit directly under a character, if it has one.
    static HeroOutfit* Of(const engine::GameObject& character);

    void Reflect(engine::FieldVisitor& v) override;

private:
    void SetSkeletonSkin(const std::string& skin);

    int skinID_ = -1;
    int weaponID_ = -1;
};

} // namespace game
