/*
 * Switches two lists of objects when tapped; nothing records that it ran, so every further tap
 * before the level ends applies both lists again.
 */
#include "game/mechanics/TapOnObject.h"

#include "game/stage/StageController.h"
#include "game/utility/Utility.h"

namespace game {

void TapOnObject::Reflect(engine::FieldVisitor& v) {
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
}

void TapOnObject::OnMouseUpAsButton() {
    if (StageController::Instance && StageController::Instance->IsOver) {
        return;
    }
    Utility::SetActiveAll(lstEnable, true);
    Utility::SetActiveAll(lstDisable, false);
}

} // namespace game
