#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld3D;
struct Body3D;

// A 3D body (ragdoll part). Kinematic: follows its transform (the animation) and pushes dynamic
// bodies. Dynamic: falls and collides, and moves its transform. It carries the colliders of its
// object and of descendants without a body of their own. Metres, kilograms, seconds, radians.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic() const { return settings_.isKinematic; }
    // Takes effect at once; the velocity is kept (zero it when handing over to the animation).
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool use);
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    // Fraction of the speed lost per second, 0..1.
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const; // radians per second about each world axis
    void SetAngularVelocity(const glm::vec3& velocity);

    // The body's pose (the transform's when not simulated).
    glm::vec3 position() const;
    glm::quat rotation() const;
    bool IsSimulated() const { return body_ != nullptr; }
    bool IsSleeping() const;
    void WakeUp();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    struct Settings {
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool useGravity = true;
        bool isKinematic = false;
        bool operator==(const Settings&) const = default;
    };
    void Changed();

    Settings settings_;
    PhysicsWorld3D* world_ = nullptr;
    Body3D* body_ = nullptr;
};

} // namespace engine
