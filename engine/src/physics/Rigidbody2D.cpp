/*
 * Keeps the settings of a 2D rigidbody and passes them to its Box2D body. Setters store the value
 * first and then call Apply, which pushes the whole set again and does nothing without body_.
 * Velocities and forces act on the body directly and are dropped without one, while position and
 * rotation fall back to the transform. The public interface takes degrees; Box2D and the stored
 * poses use radians. Enabling joins the current PhysicsWorld2D, and disabling or destruction
 * leaves world_.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"

#include "Box2DConvert.h"
#include "Pose2D.h"

#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr float kMinMass = 0.0001f;

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

void ReportMass(const Rigidbody2D& body, float mass) {
    if (!(mass >= kMinMass)) {
        Log::Error("Rigidbody2D on '{0}': field 'mass' {1} is below {2}; {2} is used", body.name(), mass,
                   kMinMass);
    }
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Rigidbody2D::Apply() {
    if (!body_) {
        return;
    }
    body_->SetType(BodyTypeOf(settings_.bodyType));
    body_->SetGravityScale(settings_.gravityScale);
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative drag.
    body_->SetLinearDamping(std::max(0.0f, settings_.drag));
    body_->SetAngularDamping(std::max(0.0f, settings_.angularDrag));
    body_->SetFixedRotation(settings_.freezeRotation);
    body_->SetEnabled(settings_.simulated);
    // Has to come last: in Box2D, SetType and SetFixedRotation recompute the mass from the
    // fixtures and would undo it.
    ApplyMass();
}

// Box2D derives mass from density; the body's mass is set instead, keeping the colliders' centre
// of mass and scaling their inertia.
void Rigidbody2D::ApplyMass() {
    if (!body_) {
        return;
    }
    // Returns to the mass the fixtures give, so that the scaling below does not start from a mass
    // set by an earlier call.
    body_->ResetMassData();
    if (body_->GetType() != b2_dynamicBody) {
        return;
    }
    float mass = std::max(kMinMass, settings_.mass);
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0) {
        // Box2D gives inertia about the body's origin, so the centre's share is taken off, the
        // rest scaled by mass, and the share added for the new mass. Mass 2, centre (1, 0) and I 3
        // leave 1 around the centre; for mass 4 that gives 1 * 2 + 4 * 1 = 6.
        float aroundCentre = data.I - data.mass * b2Dot(data.center, data.center);
        data.I = aroundCentre * (mass / data.mass) + mass * b2Dot(data.center, data.center);
    } else {
        // Without mass from fixtures the body gets the inertia of a one by one square, m * (1 + 1)
        // / 12, so it can still be turned.
        data.center.SetZero();
        data.I = mass / 6.0f;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    settings_.bodyType = type;
    Apply();
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? ToGlm(body_->GetLinearVelocity()) : glm::vec2(0);
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(glm::radians(degreesPerSecond));
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    settings_.gravityScale = scale;
    Apply();
}

void Rigidbody2D::SetMass(float mass) {
    ReportMass(*this, mass);
    settings_.mass = mass;
    Apply();
}

void Rigidbody2D::SetDrag(float drag) {
    settings_.drag = drag;
    Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    settings_.angularDrag = drag;
    Apply();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    Apply();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    Apply();
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!body_) {
        return;
    }
    // An impulse changes the velocity at once; a force is gathered and takes effect over the next
    // step. The true argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!body_) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

glm::vec2 Rigidbody2D::position() const {
    if (body_) {
        // The body's origin, not its centre of mass, which matches the transform's position.
        return ToGlm(body_->GetPosition());
    }
    return glm::vec2(transform()->position());
}

float Rigidbody2D::rotation() const {
    // The body's angle is not wrapped and may pass 360 degrees; the transform's lies within -180
    // to 180.
    return glm::degrees(body_ ? body_->GetAngle() : PoseOf(*transform()).z);
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    // The present angle is kept, from the body if there is one, since SetTransform replaces
    // position and angle together.
    float angle = body_ ? body_->GetAngle() : PoseOf(*transform()).z;
    if (body_) {
        body_->SetTransform(ToB2(position), angle);
        body_->SetAwake(true);
        bodyPose_ = {position.x, position.y, angle};
    }
    MoveTransform(*transform(), position, angle);
    // Read back from the transform, not copied from the arguments, because PoseOf wraps the angle:
    // a body set to 270 degrees holds about 4.71, while its transform reads about -1.57.
    syncedPose_ = PoseOf(*transform());
    syncedRotation_.reset();
}

void Rigidbody2D::SetRotation(float degrees) {
    glm::vec2 at = position();
    float angle = glm::radians(degrees);
    if (body_) {
        body_->SetTransform(ToB2(at), angle);
        body_->SetAwake(true);
        bodyPose_ = {at.x, at.y, angle};
    }
    MoveTransform(*transform(), at, angle);
    syncedPose_ = PoseOf(*transform());
    syncedRotation_.reset();
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    // Only records the target; neither the body nor the transform moves here. A later call before
    // it is used replaces it.
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = glm::radians(degrees);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) {
        body_->SetAwake(true);
    }
}

void Rigidbody2D::Sleep() {
    if (body_) {
        body_->SetAwake(false);
    }
}

void Rigidbody2D::Reflect(FieldVisitor& v) {
    Settings before = settings_;
    v.Field("bodyType", settings_.bodyType);
    v.Field("simulated", settings_.simulated);
    v.Field("mass", settings_.mass);
    v.Field("drag", settings_.drag);
    v.Field("angularDrag", settings_.angularDrag);
    v.Field("gravityScale", settings_.gravityScale);
    v.Field("freezeRotation", settings_.freezeRotation);
    // Compared as a whole after all fields are visited, so several changed fields cost one Apply.
    if (body_ && !(before == settings_)) {
        Apply();
    }
}

void Rigidbody2D::OnEnable() {
    ReportMass(*this, settings_.mass);
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->Add(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

} // namespace engine
