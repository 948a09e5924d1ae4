#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/WorldSystem.h"

#include <glm/vec3.hpp>

#include <memory>

class btDiscreteDynamicsWorld;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;

// The 3D physics simulation (Bullet), kept for ragdolls: bodies that follow their animated
// transforms while kinematic and move them while dynamic. Same units as 2D physics: world units are
// metres, gravity (0, -9.81, 0) by default.
//
// Add it to the World like PhysicsWorld2D. Each fixed step it moves kinematic and static bodies
// (and hand-moved dynamic ones) to their transforms, steps Bullet by Time::kFixedDeltaTime, then
// writes the poses of dynamic bodies to their transforms, parents before children. There are no
// 3D contact hooks.
class PhysicsWorld3D final : public WorldSystem {
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D() override;
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    // Null when there is none.
    static PhysicsWorld3D* Current();

    void FixedStep() override;
    void Step(float seconds);
    void SyncTransforms();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);
    int bodyCount() const;
    int jointCount() const;
    btDiscreteDynamicsWorld& native();

    // Entry points of the 3D physics components.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0, -9.81f, 0};
    CurrentInstance<PhysicsWorld3D> current_{*this}; // last: current through the destructor body
};

} // namespace engine
