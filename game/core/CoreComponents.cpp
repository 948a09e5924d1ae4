/*
 * Ties three component classes to the names under which the registry knows them; data that refers
 * to a component has to use the same spelling.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/core/AssetController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"

namespace game {

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GlobalController>("GlobalController");
    ComponentRegistry::Register<DataController>("DataController");
    ComponentRegistry::Register<AssetController>("AssetController");
}

} // namespace game
