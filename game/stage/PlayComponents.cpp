/*
 * Registers the components that a level needs while it is played. RegisterStageComponents lists
 * the same five classes under the same names, so a name changed here has to change there as well.
 */
#include "game/stage/PlayComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/stage/CameraController.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/MissedTapFeedback.h"
#include "game/stage/StageBackdrop.h"
#include "game/stage/TouchController.h"

namespace game {

void RegisterPlayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GamePlayController>("GamePlayController");
    ComponentRegistry::Register<CameraController>("CameraController");
    ComponentRegistry::Register<TouchController>("TouchController");
    ComponentRegistry::Register<StageBackdrop>("StageBackdrop");
    ComponentRegistry::Register<MissedTapFeedback>("MissedTapFeedback");
}

} // namespace game
