#include "game/stage/TouchController.h"

#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

namespace game {

bool TouchController::IsReady() const {
    LevelController* levels = LevelController::Instance();
    if (!levels || !levels->Level) {
        return false;
    }
    // Without a stage controller no level is being played.
    return StageController::Instance && !StageController::Instance->IsOver;
}

} // namespace game
