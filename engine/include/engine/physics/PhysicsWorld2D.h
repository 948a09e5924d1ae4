#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit2D.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics simulation (Box2D). Lengths are world units, and one world unit is one metre:
// gravity is in metres per second squared, masses in kilograms.
//
// Add it to the World (World::AddSystem or Application::AddSystem): each fixed step it moves
// bodies to their hand-moved transforms, steps Box2D by Time::kFixedDeltaTime, moves the
// transforms of moving bodies, then delivers the contact hooks that began or ended in that step.
// The newest PhysicsWorld2D is the current one; physics components join it when enabled, and it
// adopts the ones already live when it is created.
class PhysicsWorld2D final : public WorldSystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Null when there is none.
    static PhysicsWorld2D* Current();

    void FixedStep() override;
    // One step of `seconds`: sync in, simulate, sync out, contact hooks.
    void Step(float seconds);
    // Moves bodies and shapes to their transforms now (queries do it themselves).
    void SyncTransforms();

    // Every collider crossed by the segment, nearest first, each once.
    std::vector<RaycastHit2D> CastSegment(glm::vec2 from, glm::vec2 to, int layerMask);
    // Colliders under the point / touching the circle: lowest z first, then the newest first.
    std::vector<Collider2D*> OverlapPoint(glm::vec2 point, int layerMask);
    std::vector<Collider2D*> OverlapCircle(glm::vec2 centre, float radius, int layerMask);

    int bodyCount() const;
    b2World& native();

    // Entry points of the physics components.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    void RefilterAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CurrentInstance<PhysicsWorld2D> current_{*this}; // last: current through the destructor body
};

} // namespace engine
