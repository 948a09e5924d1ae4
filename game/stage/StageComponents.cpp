/*
 * Connects nine component classes to the strings that stand for them in scene data. Each string
 * equals its class name, but the two are separate: renaming a class leaves its string, and the
 * data that uses it, as they are. The list covers what RegisterPlayComponents and
 * RegisterGameUiComponents register and adds StageController, LevelController and
 * SingleLevelController.
 */
#include "game/stage/StageComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/stage/CameraController.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/MissedTapFeedback.h"
#include "game/stage/SingleLevelController.h"
#include "game/stage/StageBackdrop.h"
#include "game/stage/StageController.h"
#include "game/stage/TouchController.h"

namespace game {

void RegisterStageComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<StageController>("StageController");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<SingleLevelController>("SingleLevelController");
    ComponentRegistry::Register<GamePlayController>("GamePlayController");
    ComponentRegistry::Register<CameraController>("CameraController");
    ComponentRegistry::Register<TouchController>("TouchController");
    ComponentRegistry::Register<StageBackdrop>("StageBackdrop");
    ComponentRegistry::Register<MissedTapFeedback>("MissedTapFeedback");
    ComponentRegistry::Register<GameUIController>("GameUIController");
}

} // namespace game
