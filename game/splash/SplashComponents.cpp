/*
 * Enters the splash classes and the persistent root into the component registry, each under a
 * string equal to its class name, in one call.
 */
#include "game/splash/SplashComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/splash/DontDestroyController.h"
#include "game/splash/Loading.h"
#include "game/splash/SplashController.h"

namespace game {

void RegisterSplashComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DontDestroyController>("DontDestroyController");
    ComponentRegistry::Register<SplashController>("SplashController");
    ComponentRegistry::Register<Loading>("Loading");
}

} // namespace game
