/*
 * Filters trigger entries by name and size, then either takes the object and reports progress, or
 * bumps it. A bump leaves `isDone` unset, so the same object can come back smaller and still
 * complete the goal.
 */
#include "game/mechanics/FitGap.h"

#include "engine/core/Transform.h"

#include "game/haptics/HapticController.h"
#include "game/mechanics/DragObject.h"
#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"
#include "game/utility/Utility.h"

namespace game {

void FitGap::Reflect(engine::FieldVisitor& v) {
    v.Field("nameCollision", nameCollision);
    v.Field("maxScale", maxScale);
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
}

void FitGap::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isDone || !other || !TypePlay::IsLive())
        return;
    engine::GameObject* object = other->gameObject();
    if (object->name() != nameCollision)
        return;
    if (Fits(*object)) {
        Take(*object);
    } else {
        Bump(*object);
    }
}

bool FitGap::Fits(const engine::GameObject& object) const {
    glm::vec3 scale = object.transform()->lossyScale();
    // Both axes must pass, and an exact match fits: with `maxScale` 1, a scale of 1 by 1 is taken
    // and 0.9 by 1.2 is not.
    return scale.x <= maxScale && scale.y <= maxScale;
}

void FitGap::Take(engine::GameObject& object) {
    object.SetActive(false);
    isDone = true;
    Utility::SetActiveAll(lstDisable, false);
    Utility::SetActiveAll(lstEnable, true);
    // Asked last, once the goal is marked done and the lists have been switched.
    if (GamePlayController::Instance)
        GamePlayController::Instance->CheckWin();
}

void FitGap::Bump(engine::GameObject& object) {
    // Dropping it here would leave it stuck in the gap: the finger lets go and it glides home.
    if (auto* drag = object.GetComponent<DragObject>(); drag && drag->isDragging)
        drag->OnMouseUp();
    HapticController::TriggerHaptic(HapticType::Failure);
}

} // namespace game
