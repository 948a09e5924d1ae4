/*
 * Drives a Bullet body from stored settings. A changed setting goes through Changed, which asks
 * the world for a rebuild, while velocity, pose and sleep calls go straight to body_. Without
 * body_, velocities read as zero and new ones are dropped, and the pose comes from the transform.
 * Enabling joins the current PhysicsWorld3D; disabling or destruction leaves world_.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld3D.h"

#include "Body3D.h"

namespace engine {

namespace {

void ReportMass(const Rigidbody& body, float mass) {
    // The negated comparison also catches NaN. This only logs: SetMass still stores the value as
    // given.
    if (!(mass >= 0.0001f)) {
        Log::Error("Rigidbody on '{0}': field 'mass' {1} is below 0.0001; 0.0001 is used", body.name(), mass);
    }
}

} // namespace

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Rigidbody::Changed() {
    if (world_) {
        world_->Rebuild(*this);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (settings_.isKinematic != kinematic) {
        // Read before the rebuild and written back after it, as the setters act on whatever body_
        // is present by then.
        glm::vec3 v = velocity(), w = angularVelocity();
        settings_.isKinematic = kinematic;
        Changed();
        SetVelocity(v);
        SetAngularVelocity(w);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    settings_.useGravity = use;
    Changed();
}

void Rigidbody::SetMass(float mass) {
    ReportMass(*this, mass);
    settings_.mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    settings_.drag = drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    settings_.angularDrag = drag;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->body->getLinearVelocity()) : glm::vec3(0);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (body_) {
        body_->body->setLinearVelocity(ToBt(velocity));
        // Setting zero does not wake a sleeping body; another velocity has to, or the body would
        // stay where it sleeps.
        if (velocity != glm::vec3(0)) {
            body_->body->activate(true);
        }
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->body->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (body_) {
        body_->body->setAngularVelocity(ToBt(velocity));
        if (velocity != glm::vec3(0)) {
            body_->body->activate(true);
        }
    }
}

glm::vec3 Rigidbody::position() const {
    if (!body_) {
        return transform()->position();
    }
    const btTransform& xf = body_->body->getWorldTransform();
    // Bullet's transform sits at the centre of mass, so the origin is found by stepping back from
    // it: centreOfMass (0, 1, 0) on an unturned body at (0, 5, 0) gives (0, 4, 0).
    return ToGlm(xf * ToBt(-body_->centreOfMass));
}

glm::quat Rigidbody::rotation() const {
    return body_ ? ToGlm(body_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (body_) {
        body_->body->activate(true);
    }
}

void Rigidbody::Reflect(FieldVisitor& v) {
    Settings before = settings_;
    v.Field("mass", settings_.mass);
    v.Field("drag", settings_.drag);
    v.Field("angularDrag", settings_.angularDrag);
    v.Field("useGravity", settings_.useGravity);
    v.Field("isKinematic", settings_.isKinematic);
    // A visitor that leaves the values as they were causes no rebuild.
    if (body_ && !(before == settings_)) {
        Changed();
    }
}

void Rigidbody::OnEnable() {
    ReportMass(*this, settings_.mass);
    if (PhysicsWorld3D* world = PhysicsWorld3D::Current()) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

} // namespace engine
