/*
 * Calls the static ResetRunState of nine classes in turn. RunGame does this before it builds the
 * Application, so values left by an earlier game are gone by then. A class that gains such static
 * state needs its call here.
 */
#include "game/app/ResetRun.h"

#include "game/core/GlobalController.h"
#include "game/paths/CurveLineDrawer.h"
#include "game/paths/PathMakerController.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"
#include "game/widgets/HandleButtonEvent.h"

namespace game {

void ResetRun() {
    GlobalController::ResetRunState();
    StageController::ResetRunState();
    GamePlayController::ResetRunState();
    GameUIController::ResetRunState();
    LevelController::ResetRunState();
    DrawPhysicsLineBase::ResetRunState();
    HandleButtonEvent::ResetRunState();
    PathMakerController::ResetRunState();
    CurveLineDrawer::ResetRunState();
}

} // namespace game
