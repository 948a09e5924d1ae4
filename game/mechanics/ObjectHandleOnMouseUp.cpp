/*
 * Makes the object's 2D body dynamic on release; an object without a body is left alone.
 */
#include "game/mechanics/ObjectHandleOnMouseUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void ObjectHandleOnMouseUp::OnMouseUp() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

} // namespace game
