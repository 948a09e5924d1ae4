/*
 * Answers a tap on its object with the failure haptic and then a mark at the pointer's world
 * position. The haptic comes first and needs neither the feedback object nor the camera; lacking
 * either drops only the mark.
 */
#include "game/mechanics/FailChoice.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include "game/haptics/HapticController.h"
#include "game/stage/MissedTapFeedback.h"
#include "game/stage/StageController.h"

namespace game {

void FailChoice::OnMouseUpAsButton() {
    if (StageController::Instance && StageController::Instance->IsOver)
        return;
    HapticController::TriggerHaptic(HapticType::Failure);
    auto* feedback = engine::World::Current().FindObjectOfType<MissedTapFeedback>();
    const engine::Camera* camera = engine::Camera::main();
    if (feedback && camera) {
        feedback->ShowAt(camera->ScreenToWorldPoint(glm::vec3(engine::Input::mousePosition(), 0)));
    }
}

} // namespace game
