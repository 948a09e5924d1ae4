#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class ColliderShapes2D;
class PhysicsWorld2D;
class Rigidbody2D;

// A 2D shape that takes part in contacts and queries while it is enabled on an active object.
// It belongs to the nearest Rigidbody2D on its object or an ancestor; without one it is static
// and follows its transform when moved by hand. Its layer is its object's layer.
class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local space.
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    // The body the collider moves with; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // True when the point (world units) lies inside the collider; false while not simulated.
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // True while the collider has shapes in a physics world.
    bool IsSimulated() const { return !fixtures_.empty(); }
    // Creation order, unique in the process (ties in queries are broken by it).
    std::uint64_t id() const { return id_; }

    void Reflect(FieldVisitor& v) final;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Adds the collider's shapes in its object's local space, offset included.
    virtual void BuildShapes(ColliderShapes2D& out) const = 0;
    // Visits the fields of the shape; true when one of them changed.
    virtual bool ReflectShape(FieldVisitor& v) = 0;
    // Rebuilds the shapes at once when simulated (after a shape field changed).
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    bool isTrigger_ = false;
    glm::vec2 offset_{0, 0};
    PhysicsMaterial2D sharedMaterial_;

    // Bookkeeping of the physics world that simulates this collider.
    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;         // the attached body's, or an own static body
    Transform* transform_ = nullptr; // its object's (an object keeps its Transform), while in a world
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    glm::mat4 builtToBody_{1}; // object-to-body matrix the shapes were built with
    int builtLayer_ = 0;
    glm::vec3 syncedPose_{0, 0, 0}; // own body: x, y, angle (radians) of the transform at the last sync
    // The transform's version() and the world's body epoch when the shapes, the body it belongs
    // to and the own body's pose were last found current: the sync skips an unchanged collider.
    uint32_t checkedVersion_ = ~0u;
    uint32_t checkedEpoch_ = ~0u;
    std::uint64_t id_;
};

} // namespace engine
