/*
 * Describes a collision between two 2D colliders from the values given to the constructor: their
 * bodies, the relative velocity and the contact points. The colliders and bodies are looked up
 * with get() at each call, so callers must be ready for null.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collision2D::Collision2D(Collider2D* collider, Collider2D* otherCollider, Rigidbody2D* rigidbody,
                         Rigidbody2D* otherRigidbody, glm::vec2 relativeVelocity,
                         std::vector<ContactPoint2D> contacts)
    : collider_(collider), otherCollider_(otherCollider), rigidbody_(rigidbody),
      otherRigidbody_(otherRigidbody), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

Collider2D* Collision2D::collider() const {
    return collider_.get();
}
Collider2D* Collision2D::otherCollider() const {
    return otherCollider_.get();
}
Rigidbody2D* Collision2D::rigidbody() const {
    return rigidbody_.get();
}
Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherRigidbody_.get();
}

// Belongs to collider(), not otherCollider(); it is null when that collider is null, and
// transform() passes the null on.
GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* o = gameObject();
    return o ? o->transform() : nullptr;
}

} // namespace engine
