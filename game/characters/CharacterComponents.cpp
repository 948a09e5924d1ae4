/*
 * Ties each character component class to the name that scene and level data use for it.
 * RegisterGameComponents calls it along with the other folders' functions. The strings are what
 * data refers to, so renaming a class can leave its string as it is, while changing a string
 * breaks data that uses it.
 */
#include "game/characters/CharacterComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/characters/AnimationEventController.h"
#include "game/characters/BoneAnimController.h"
#include "game/characters/CharAnimController.h"
#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/HeldWeapon.h"
#include "game/characters/HeroOutfit.h"
#include "game/characters/QuickAnimPlayer.h"

namespace game {

void RegisterCharacterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BoneAnimController>("BoneAnimController");
    ComponentRegistry::Register<CharAnimController>("CharAnimController");
    ComponentRegistry::Register<AnimationEventController>("AnimationEventController");
    ComponentRegistry::Register<QuickAnimPlayer>("QuickAnimPlayer");
    ComponentRegistry::Register<CharacterLiveAssetController>("CharacterLiveAssetController");
    ComponentRegistry::Register<HeroOutfit>("HeroOutfit");
    ComponentRegistry::Register<HeldWeapon>("HeldWeapon");
}

} // namespace game
