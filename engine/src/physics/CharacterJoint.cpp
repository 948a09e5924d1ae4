/*
 * Ties a joint component to the 3D physics world: enabling adds it to the current world, disabling
 * or destroying it removes it from the world it is in. A visit through Reflect that changes a
 * value takes the joint out and adds it again, so that the new values are used.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::~CharacterJoint() {
    if (world_) {
        world_->Remove(*this);
    }
}

void CharacterJoint::Reflect(FieldVisitor& v) {
    // Copies from before the visit, since the visitor may write to the fields and a change shows
    // just by comparison.
    Rigidbody* connected = connectedBody.get();
    glm::vec3 a = anchor, ax = axis, sw = swingAxis;
    float limits[4] = {lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit};
    v.Field("connectedBody", connectedBody);
    v.Field("anchor", anchor);
    v.Field("axis", axis);
    v.Field("swingAxis", swingAxis);
    v.Field("lowTwistLimit", lowTwistLimit);
    v.Field("highTwistLimit", highTwistLimit);
    v.Field("swing1Limit", swing1Limit);
    v.Field("swing2Limit", swing2Limit);
    bool changed = connected != connectedBody.get() || a != anchor || ax != axis || sw != swingAxis ||
                   limits[0] != lowTwistLimit || limits[1] != highTwistLimit || limits[2] != swing1Limit ||
                   limits[3] != swing2Limit;
    if (changed && world_) {
        // The copy keeps Add on the same world even if Remove changes world_.
        PhysicsWorld3D* world = world_;
        world->Remove(*this);
        world->Add(*this);
    }
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld3D* world = PhysicsWorld3D::Current()) {
        world->Add(*this);
    }
}

void CharacterJoint::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

} // namespace engine
