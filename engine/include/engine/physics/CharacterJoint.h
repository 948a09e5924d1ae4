#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class btTypedConstraint;

namespace engine {

class PhysicsWorld3D;
class Rigidbody;

// Ties the Rigidbody of its object to `connectedBody` at `anchor` (the object's local space), as a
// ball joint that twists about `axis` within lowTwistLimit..highTwistLimit and swings about
// `swingAxis` within +-swing1Limit and about the third axis within +-swing2Limit (degrees, at most
// 90 for swings). The limits are measured from the pose in which both bodies first exist. Joined
// bodies do not collide with each other.
class CharacterJoint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0, 0, 0};
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;

    ~CharacterJoint() override;
    bool IsConnected() const { return constraint_ != nullptr; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    PhysicsWorld3D* world_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    Rigidbody* builtFor_ = nullptr; // the two bodies the constraint joins
    Rigidbody* builtTo_ = nullptr;
    glm::mat4 frameInConnected_{1}; // the joint frame in each body's transform space
    glm::mat4 frameInOwn_{1};
};

} // namespace engine
