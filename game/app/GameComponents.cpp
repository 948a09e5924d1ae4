#include "game/app/GameComponents.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/shop/AssetController.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GlobalController>("GlobalController");
    ComponentRegistry::Register<DataController>("DataController");
    ComponentRegistry::Register<AssetController>("AssetController");
}

} // namespace game
