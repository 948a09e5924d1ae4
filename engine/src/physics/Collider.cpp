/*
 * Keeps a 3D collider and the physics world in step: it is added on enable, removed on disable or
 * destruction, and rebuilt when its trigger flag, centre or shape changes. Outside a world, a
 * change is just stored.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld3D.h"

#include "Body3D.h"

namespace engine {

Collider::~Collider() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center_ != center) {
        center_ = center;
        ShapeChanged();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

void Collider::Reflect(FieldVisitor& v) {
    bool trigger = isTrigger_;
    glm::vec3 center = center_;
    v.Field("isTrigger", isTrigger_);
    v.Field("center", center_);
    // ReflectShape stands first because `||` stops at the first true value; behind the others it
    // could be skipped and its fields left unvisited.
    if (ReflectShape(v) || trigger != isTrigger_ || center != center_) {
        ShapeChanged();
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld3D* world = PhysicsWorld3D::Current()) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    if (world_) {
        world_->Rebuild(*this);
    }
}

} // namespace engine
