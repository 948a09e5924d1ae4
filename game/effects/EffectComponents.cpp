/*
 * Connects the background and effect behaviours with the strings under which scene data refers to
 * them, so a component can be created from its name alone. Here each string equals its class name,
 * and a new effect needs both its include and a line in the function. Registration has to come
 * before loading data that uses these names, since the lookup depends on it.
 */
#include "game/effects/EffectComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/effects/CoinFlight.h"
#include "game/effects/FacingCamera.h"
#include "game/effects/GradientBackground.h"
#include "game/effects/ObjectPoolManager.h"
#include "game/effects/ParticleRecycler.h"
#include "game/effects/PlaneBackground.h"
#include "game/effects/ScreenScenery.h"
#include "game/effects/ScrollingBg.h"
#include "game/effects/ScrollingMesh.h"
#include "game/effects/TapSparkles.h"

namespace game {

void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ScrollingBg>("ScrollingBg");
    ComponentRegistry::Register<ScrollingMesh>("ScrollingMesh");
    ComponentRegistry::Register<GradientBackground>("GradientBackground");
    ComponentRegistry::Register<PlaneBackground>("PlaneBackground");
    ComponentRegistry::Register<FacingCamera>("FacingCamera");
    ComponentRegistry::Register<ScreenScenery>("ScreenScenery");
    ComponentRegistry::Register<ObjectPoolManager>("ObjectPoolManager");
    ComponentRegistry::Register<ParticleRecycler>("ParticleRecycler");
    ComponentRegistry::Register<TapSparkles>("TapSparkles");
    ComponentRegistry::Register<CoinFlight>("CoinFlight");
}

} // namespace game
