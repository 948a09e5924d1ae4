/*
 * Ties the name used in scene data to the HapticController type.
 */
#include "game/haptics/HapticComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/haptics/HapticController.h"

namespace game {

void RegisterHapticComponents() {
    engine::ComponentRegistry::Register<HapticController>("HapticController");
}

} // namespace game
