/*
 * Trigger events keep a list of tagged colliders inside, and each physics step checks whether one
 * of them is at rest. The time at rest builds up in still_ and completes the piece once it reaches
 * restTime.
 */
#include "game/mechanics/RestingGoal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

#include "game/mechanics/DragObject.h"
#include "game/stage/GamePlayController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void RestingGoal::Reflect(engine::FieldVisitor& v) {
    v.Field("nameTagCollision", nameTagCollision);
    v.Field("restTime", restTime);
    v.Field("maxSpeed", maxSpeed);
    v.Field("piece", piece);
    v.Field("isDone", isDone);
}

void RestingGoal::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag(nameTagCollision)) {
        inside_.emplace_back(other);
    }
}

void RestingGoal::OnTriggerExit2D(engine::Collider2D* other) {
    // Also drops entries whose collider no longer exists.
    inside_.erase(
        std::remove_if(inside_.begin(), inside_.end(),
                       [other](const engine::Ref<engine::Collider2D>& c) { return !c || c.get() == other; }),
        inside_.end());
}

// Static bodies and kinematic ones, such as a body held through PickUpBody, fail the dynamic test;
// the drag flag catches a dynamic body still under the finger.
bool RestingGoal::Resting(const engine::Collider2D& c, float maxSpeed) {
    const engine::Rigidbody2D* body = c.attachedRigidbody();
    if (!c.gameObject()->activeInHierarchy() || !body ||
        body->bodyType() != engine::RigidbodyType2D::Dynamic || glm::length(body->velocity()) > maxSpeed) {
        return false;
    }
    const auto* drag = c.gameObject()->GetComponent<DragObject>();
    return !(drag && drag->isDragging);
}

bool RestingGoal::AnyResting() const {
    return std::any_of(inside_.begin(), inside_.end(), [this](const engine::Ref<engine::Collider2D>& c) {
        return c && Resting(*c, maxSpeed);
    });
}

void RestingGoal::FixedUpdate() {
    // Outside live play the timer pauses and keeps its value.
    if (isDone || !TypePlay::IsLive()) {
        return;
    }
    // One step with nothing at rest starts the count over. The timer belongs to the place, not to
    // a body, so one resting body may take over from another without a reset.
    still_ = AnyResting() ? still_ + engine::Time::fixedDeltaTime() : 0;
    if (still_ < restTime) {
        return;
    }
    // Set first, so the piece is completed only once.
    isDone = true;
    if (TypePlay* p = piece) {
        p->SetDone();
        if (GamePlayController::Instance)
            GamePlayController::Instance->CheckWin();
    }
}

} // namespace game
