/*
 * Ties each cutting component class to the name that data uses for it, so this has to run before
 * such data is loaded.
 */
#include "game/cutting/CuttingComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/cutting/EqualShares.h"
#include "game/cutting/LinecastCutterBehaviour.h"
#include "game/cutting/MouseInputRepresentationBehaviour.h"
#include "game/cutting/RestartBehaviour.h"
#include "game/cutting/SwipeTrail.h"

namespace game {

void RegisterCuttingComponents() {
    using engine::ComponentRegistry;
    // The strings are lookup keys: if a class is renamed, its string must stay, or data written
    // with it no longer matches.
    ComponentRegistry::Register<LinecastCutterBehaviour>("LinecastCutterBehaviour");
    ComponentRegistry::Register<MouseInputRepresentationBehaviour>("MouseInputRepresentationBehaviour");
    ComponentRegistry::Register<SwipeTrail>("SwipeTrail");
    ComponentRegistry::Register<RestartBehaviour>("RestartBehaviour");
    ComponentRegistry::Register<EqualShares>("EqualShares");
}

} // namespace game
