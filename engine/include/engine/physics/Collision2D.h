#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a collision hook receives. Seen from the object whose hook runs: collider() and
// rigidbody() are the OTHER object's, otherCollider() and otherRigidbody() this object's own.
// References read as null once their target is destroyed (an exit hook may see a null collider()).
class Collision2D {
public:
    Collision2D(Collider2D* collider, Collider2D* otherCollider, Rigidbody2D* rigidbody,
                Rigidbody2D* otherRigidbody, glm::vec2 relativeVelocity,
                std::vector<ContactPoint2D> contacts);

    Collider2D* collider() const;
    Collider2D* otherCollider() const;
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of the other collider relative to this one at the first contact point, in world
    // units per second, taken as the contact began (before the bodies' response).
    glm::vec2 relativeVelocity() const { return relativeVelocity_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }

private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Rigidbody2D> otherRigidbody_;
    glm::vec2 relativeVelocity_;
    std::vector<ContactPoint2D> contacts_;
};

} // namespace engine
