/*
 * Ties the component classes of the selection screens to the names under which the component
 * registry knows them.
 */
#include "game/selection/SelectionComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/selection/BonusCoinButton.h"
#include "game/selection/ButtonShowSpecialLevels.h"
#include "game/selection/LevelItem.h"
#include "game/selection/LevelSelectorUI.h"
#include "game/selection/LevelSelectorWidget.h"
#include "game/selection/LevelSpecialItem.h"
#include "game/selection/LevelSpecialSelectorUI.h"
#include "game/selection/LevelsAvatar.h"
#include "game/selection/UISpecialLevelOffer.h"

namespace game {

void RegisterSelectionComponents() {
    using engine::ComponentRegistry;
    // Scene data refers to a component by this string, not by the C++ type, so renaming a class
    // must leave its string alone unless the data changes with it. A new component for these
    // screens needs its own entry here before scene data can use it.
    ComponentRegistry::Register<LevelsAvatar>("LevelsAvatar");
    ComponentRegistry::Register<LevelItem>("LevelItem");
    ComponentRegistry::Register<LevelSelectorUI>("LevelSelectorUI");
    ComponentRegistry::Register<LevelSelectorWidget>("LevelSelectorWidget");
    ComponentRegistry::Register<LevelSpecialItem>("LevelSpecialItem");
    ComponentRegistry::Register<LevelSpecialSelectorUI>("LevelSpecialSelectorUI");
    ComponentRegistry::Register<UISpecialLevelOffer>("UISpecialLevelOffer");
    ComponentRegistry::Register<ButtonShowSpecialLevels>("ButtonShowSpecialLevels");
    ComponentRegistry::Register<BonusCoinButton>("BonusCoinButton");
}

} // namespace game
