/*
 * Binds each component type to the name it is created by. The strings are the keys level data
 * uses, so renaming a class must not change them, and CurveLineRenderer needs its own entry
 * although it adds nothing to its base.
 */
#include "game/paths/PathComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/paths/CurveLineDrawer.h"
#include "game/paths/CurveLineGesture.h"
#include "game/paths/CurveLineRenderer.h"
#include "game/paths/CurvedLineRenderer.h"
#include "game/paths/PathMakerController.h"

namespace game {

void RegisterPathComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CurveLineDrawer>("CurveLineDrawer");
    ComponentRegistry::Register<CurvedLineRenderer>("CurvedLineRenderer");
    ComponentRegistry::Register<CurveLineRenderer>("CurveLineRenderer");
    ComponentRegistry::Register<CurveLineGesture>("CurveLineGesture");
    ComponentRegistry::Register<PathMakerController>("PathMakerController");
}

} // namespace game
