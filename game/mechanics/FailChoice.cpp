#include "game/mechanics/FailChoice.h"

#include "game/haptics/HapticController.h"
#include "game/stage/StageController.h"

namespace game {

void FailChoice::OnMouseUpAsButton() {
    if (StageController::Instance && StageController::Instance->IsOver) return;
    HapticController::TriggerHaptic(HapticType::Failure);
}

} // namespace game
