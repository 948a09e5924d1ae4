/*
 * Ties one name string to GameUIController; RegisterStageComponents makes the same registration.
 */
#include "game/stage/GameUiComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/stage/GameUIController.h"

namespace game {

void RegisterGameUiComponents() {
    engine::ComponentRegistry::Register<GameUIController>("GameUIController");
}

} // namespace game
