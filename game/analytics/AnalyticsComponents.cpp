/*
 * Enters both controllers in the engine's component registry under string keys equal to their
 * class names; it keeps no state of its own.
 */
#include "game/analytics/AnalyticsComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"

namespace game {

void RegisterAnalyticsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AnalyticsController>("AnalyticsController");
    ComponentRegistry::Register<AttributionController>("AttributionController");
}

} // namespace game
