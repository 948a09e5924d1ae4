#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld3D;
class Rigidbody;
struct Body3D;

// A 3D shape of a ragdoll part. It belongs to the nearest Rigidbody on its object or an ancestor;
// without one it is static. A trigger collider takes part in no collision (there are no 3D trigger
// hooks), which is how an animated ragdoll keeps its parts from pushing each other.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    Rigidbody* attachedRigidbody() const;
    bool IsSimulated() const { return body_ != nullptr; }

    void Reflect(FieldVisitor& v) final;
    void OnEnable() override;
    void OnDisable() override;

    // The shape for the object's scale (absolute values), centred on the origin; null when the
    // size is unusable (reported).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

protected:
    virtual bool ReflectShape(FieldVisitor& v) = 0;
    void ShapeChanged();

private:
    friend class PhysicsWorld3D;
    bool isTrigger_ = false;
    glm::vec3 center_{0, 0, 0};
    PhysicsWorld3D* world_ = nullptr;
    Body3D* body_ = nullptr; // the attached body's, or an own static body
};

} // namespace engine
