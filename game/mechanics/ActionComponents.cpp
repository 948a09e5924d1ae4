/*
 * Binds the `ActionEnd` class to the string by which the component registry knows it.
 */
#include "game/mechanics/ActionComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/mechanics/ActionEnd.h"

namespace game {

void RegisterActionComponents() {
    engine::ComponentRegistry::Register<ActionEnd>("ActionEnd");
}

} // namespace game
