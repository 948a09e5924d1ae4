/*
 * Switches the body to kinematic on press and back to dynamic on release, with held_ linking the
 * two.
 */
#include "game/mechanics/PickUpBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

#include "game/stage/StageController.h"

namespace game {

void PickUpBody::OnMouseDown() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body || (StageController::Instance && StageController::Instance->IsOver)) {
        return;
    }
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    held_ = true;
}

void PickUpBody::OnMouseUp() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    // A press that was refused leaves held_ false, so its release must not make the body dynamic.
    if (!held_ || !body) {
        return;
    }
    held_ = false;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

} // namespace game
