/*
 * Ties the drawing behaviours to the names used in scene and level data; changing a string here
 * cuts existing data off from its class.
 */
#include "game/drawing/DrawingComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/drawing/BrushLine.h"
#include "game/drawing/DrawEndEvent.h"
#include "game/drawing/DrawPhysicsLine.h"

namespace game {

void RegisterDrawingComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DrawPhysicsLine>("DrawPhysicsLine");
    ComponentRegistry::Register<BrushLine>("BrushLine");
    ComponentRegistry::Register<DrawEndEvent>("DrawEndEvent");
}

} // namespace game
