#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyType2D.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// A 2D body simulated by the physics world. It carries the colliders of its object and of its
// descendants that have no body of their own. Dynamic bodies move their transform after each fixed
// step (position and z rotation); a transform moved by hand moves the body at the next step or
// query. Lengths are world units (metres), angles degrees, time seconds.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return settings_.bodyType; }
    // Takes effect at once; switching keeps the velocity (Static zeroes it).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return settings_.bodyType == RigidbodyType2D::Kinematic; }

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    // Kilograms. The colliders give the centre of mass and the inertia; a body without colliders
    // turns like a unit square of this mass.
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    float drag() const { return settings_.drag; } // linear damping, per second
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated keeps its colliders out of contacts and queries.
    bool simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);

    // Forces are dropped after the next step; forces and impulses act on dynamic bodies only.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Where the body is now (the transform's when not simulated).
    glm::vec2 position() const;
    float rotation() const; // degrees
    // Teleports body and transform at once.
    void SetPosition(glm::vec2 position);
    void SetRotation(float degrees);
    // Moves the body to the point during the next fixed step, as if by velocity, so it pushes what
    // it meets (meant for kinematic bodies); its own velocity is restored after that step.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    bool IsSimulated() const { return body_ != nullptr; }
    // The colliders attached to this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    struct Settings {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        float gravityScale = 1;
        bool freezeRotation = false;
        bool simulated = true;
        bool operator==(const Settings&) const = default;
    };
    void Apply();
    void ApplyMass();

    Settings settings_;
    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    Transform* transform_ = nullptr; // its object's (an object keeps its Transform), while in a world
    std::vector<Collider2D*> colliders_;
    glm::vec3 syncedPose_{0, 0, 0}; // x, y, angle (radians) of the transform at the last sync
    // While set, the angle of syncedPose_ is this world rotation's, worked out only when needed:
    // an arctangent for every moving body in every step would cost more than the rest of its sync.
    std::optional<glm::quat> syncedRotation_;
    glm::vec3 bodyPose_{0, 0, 0};  // the body's at the last sync
    uint32_t syncedVersion_ = ~0u; // the transform's version() when syncedPose_ was read
    std::optional<glm::vec2> movePosition_;
    std::optional<float> moveRotation_;
    std::optional<glm::vec3> velocityBeforeMove_; // x, y, angular (radians per second)
};

} // namespace engine
