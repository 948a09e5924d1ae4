/*
 * Mirrors the game's rigidbodies, colliders and character joints into a Bullet world, steps it and
 * writes the simulated poses back to the transforms. Components register through Add and leave
 * through Remove; a collider joins the body of the nearest registered rigidbody at or above its
 * object, or gets a static body of its own. Build is the one place that turns a body's colliders
 * and settings into Bullet state, and it can be run again at any time. A step goes SyncIn,
 * simulate, SyncOut: the synced pose kept in each Body3D tells a move made by game code from one
 * made by the simulation. Bodies are owned here, while components are held as plain pointers and
 * point back through world_ and body_, so both sides must be cleared together.
 */
#include "engine/physics/PhysicsWorld3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "Body3D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Largest difference per matrix element, absolute, at which a collider still counts as unmoved
// within its body.
constexpr float kShapeTolerance = 1e-4f;
// Bullet takes a mass of 0 to mean immovable, so a dynamic body's mass is raised to at least this.
constexpr float kMinMass = 0.0001f;

// Leaves the host's scale out, because Bullet poses are rigid; the scale reaches the shapes
// through the collider's matrix relative to this one.
glm::mat4 HostMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
}

btTransform ToBt(const glm::mat4& m) {
    btTransform xf;
    xf.setFromOpenGLMatrix(glm::value_ptr(m));
    return xf;
}

glm::mat4 ToGlm(const btTransform& xf) {
    glm::mat4 m;
    xf.getOpenGLMatrix(glm::value_ptr(m));
    return m;
}

bool Same(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > kShapeTolerance) {
                return false;
            }
        }
    }
    return true;
}

// Rotation and absolute scale of a rigid-and-scale map (mirroring is dropped: the shapes are symmetric).
void Decompose(const glm::mat4& m, glm::quat& rotation, glm::vec3& scale) {
    glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    for (int i = 0; i < 3; ++i) {
        scale[i] = glm::length(axes[i]);
        // An axis scaled to zero has no direction left, so the matching unit axis stands in and
        // the division by zero is avoided.
        axes[i] = scale[i] > 0 ? axes[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    // A mirrored basis is no rotation, so one axis is flipped before the quaternion is taken. A
    // scale of (-2, 1, 1) yields scale (2, 1, 1) and, after the flip, the identity rotation.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) {
        axes[0] = -axes[0];
    }
    rotation = glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2]));
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) {
        ++depth;
    }
    return depth;
}

bool IsDynamic(const Body3D& b) {
    return b.rigidbody && !b.rigidbody->isKinematic();
}

} // namespace

// Holds the Bullet side and the registration lists. The collider and joint lists don't own their
// entries, which must be removed before the components die.
struct PhysicsWorld3D::Impl {
    explicit Impl(PhysicsWorld3D& owner) : owner(owner) {}

    // Bullet's world, made when the first body needs it: its pools cost every launch milliseconds,
    // and only ragdolls use 3D physics.
    struct Bullet {
        // The world keeps pointers to the four objects above it, so it has to stay the last
        // member: built last, destroyed first.
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    };
    // Creates the world on first use. Gravity set before that was only stored in the owner, so it
    // is applied here.
    btDiscreteDynamicsWorld& World() {
        if (!bullet) {
            bullet = std::make_unique<Bullet>();
            bullet->world.setGravity(engine::ToBt(owner.gravity_));
        }
        return bullet->world;
    }

    PhysicsWorld3D& owner;
    std::unique_ptr<Bullet> bullet;
    // Shared by the bodies without a solid shape. Declared before the bodies so that it outlives
    // them.
    btEmptyShape empty;
    std::vector<std::unique_ptr<Body3D>> bodies;
    std::vector<Collider*> colliders;
    std::vector<CharacterJoint*> joints;

    Rigidbody* FindTarget(const Collider& c) const;
    Body3D& NewBody(Transform& host, Rigidbody* rigidbody);
    void DestroyBody(Body3D& b);
    void Build(Body3D& b);
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Connect(CharacterJoint& j);
    void Disconnect(CharacterJoint& j);
    void RefreshFrames(Body3D& b);
    void SyncIn();
    void SyncOut();
};

// Walks from the collider's own object up through its parents, so the nearest rigidbody wins.
// Rigidbodies not registered with this world are passed over, which is what Remove relies on when
// it hands colliders on.
Rigidbody* PhysicsWorld3D::Impl::FindTarget(const Collider& c) const {
    for (const GameObject* o = c.gameObject(); o; o = o->parentObject()) {
        for (const auto& component : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->world_ == &owner && rb->body_) {
                return rb;
            }
        }
    }
    return nullptr;
}

Body3D& PhysicsWorld3D::Impl::NewBody(Transform& host, Rigidbody* rigidbody) {
    auto b = std::make_unique<Body3D>();
    b->host = &host;
    b->rigidbody = rigidbody;
    // Mass 0 and the empty shape are placeholders. The body has no settings and is in no world
    // until Build has run.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &empty);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    bodies.push_back(std::move(b));
    return *bodies.back();
}

// Constraints refer to the Bullet body, so the joints on it go first, then it leaves the world,
// then it is freed. The reference passed in is dangling on return.
void PhysicsWorld3D::Impl::DestroyBody(Body3D& b) {
    for (CharacterJoint* j : joints) {
        if (j->constraint_ && b.rigidbody && (j->builtFor_ == b.rigidbody || j->builtTo_ == b.rigidbody)) {
            Disconnect(*j);
        }
    }
    if (b.body->isInWorld()) {
        World().removeRigidBody(b.body.get());
    }
    std::erase_if(bodies, [&](const auto& p) { return p.get() == &b; });
}

// Rebuilds the body from its colliders and settings, at its transform.
void PhysicsWorld3D::Impl::Build(Body3D& b) {
    // Bullet sorts a body by its flags, shape and filter when it is added, so it is taken out
    // before these change and added again at the end. Its velocities are left alone, so a falling
    // body keeps falling through a rebuild.
    if (b.body->isInWorld()) {
        World().removeRigidBody(b.body.get());
    }
    struct Part {
        std::unique_ptr<btCollisionShape> shape;
        glm::vec3 position;
        glm::quat rotation;
        float volume;
    };
    std::vector<Part> parts;
    glm::mat4 toHost = glm::inverse(HostMatrix(*b.host));
    b.builtFrom.clear();
    for (Collider* c : b.colliders) {
        glm::mat4 rel = toHost * c->transform()->localToWorldMatrix();
        // Recorded for triggers and shapeless colliders too, so that builtFrom and colliders share
        // their indices; SyncIn compares them pairwise.
        b.builtFrom.push_back(rel);
        if (c->isTrigger()) {
            continue;
        }
        glm::quat rotation;
        glm::vec3 scale;
        Decompose(rel, rotation, scale);
        std::unique_ptr<btCollisionShape> shape = c->CreateShape(scale);
        if (!shape) {
            continue;
        }
        // The volume of the shape's bounding box serves as its weight in the centre of mass. The
        // floor keeps a flat shape from weighing nothing and the sum from being zero.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        parts.push_back({std::move(shape), glm::vec3(rel * glm::vec4(c->center(), 1)), rotation,
                         std::max(1e-9f, size.x() * size.y() * size.z())});
    }
    glm::vec3 centre(0);
    float volume = 0;
    for (const Part& p : parts) {
        centre += p.position * p.volume;
        volume += p.volume;
    }
    // Bounds of volume 1 at x = 0 and of volume 3 at x = 4 put the centre at (0 * 1 + 4 * 3) / 4 =
    // 3. Without solid parts it stays at the host's origin.
    b.centreOfMass = volume > 0 ? centre / volume : glm::vec3(0);

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (Part& p : parts) {
        // Bullet puts a body's origin at its centre of mass, so the children are shifted back by
        // it. The compound doesn't own its children, hence the separate list.
        compound->addChildShape(
            btTransform(engine::ToBt(p.rotation), engine::ToBt(p.position - b.centreOfMass)), p.shape.get());
        shapes.push_back(std::move(p.shape));
    }
    btCollisionShape* shape = parts.empty() ? static_cast<btCollisionShape*>(&empty) : compound.get();
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound); // the old shapes go only after the body let go of them
    b.shapes = std::move(shapes);

    Rigidbody* rb = b.rigidbody;
    bool dynamic = IsDynamic(b);
    float mass = dynamic ? std::max(kMinMass, rb->mass()) : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic && !parts.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    }
    // Bullet reads zero inertia as a body that can't turn. The fallback is that of a solid unit
    // cube, mass / 6 on each axis, so a mass of 3 gives 0.5.
    if (dynamic && inertia.isZero()) {
        inertia.setValue(mass / 6, mass / 6, mass / 6);
    }
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();

    // Must follow setMassProps, which marks a body of mass 0 as static; a kinematic body would
    // otherwise keep that flag.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!rb) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (rb->isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (parts.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    b.body->setCollisionFlags(flags);

    // The Bullet pose is the host's pose moved to the centre of mass; SyncOut undoes the shift.
    btTransform pose = ToBt(HostMatrix(*b.host) * glm::translate(glm::mat4(1), b.centreOfMass));
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // Marks the host's pose as known, so that the next SyncIn doesn't take it for a move.
    b.syncedPosition = b.host->position();
    b.syncedRotation = b.host->rotation();

    // Without this flag, adding the body would overwrite its own gravity with the world's, and
    // bodies with useGravity off would fall.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(dynamic && rb->useGravity() ? engine::ToBt(owner.gravity()) : btVector3(0, 0, 0));
    if (rb) {
        b.body->setDamping(std::clamp(rb->drag(), 0.0f, 1.0f), std::clamp(rb->angularDrag(), 0.0f, 1.0f));
    }
    // A kinematic body must not fall asleep. Going the other way needs the forced call, because
    // the plain setter doesn't leave DISABLE_DEACTIVATION.
    if (rb && rb->isKinematic()) {
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    }
    // A mask of 0 pairs the body with nothing, yet it is still simulated, so a rigidbody without
    // solid colliders can fall and hold joints.
    if (parts.empty()) {
        World().addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, 0);
    } else {
        World().addRigidBody(b.body.get());
    }
    // The centre of mass may have moved, and the constraint frames are measured from it.
    RefreshFrames(b);
}

// Expects a collider that is on no body. A body made here has no rigidbody and carries this one
// collider, with the collider's own transform as host.
void PhysicsWorld3D::Impl::Attach(Collider& c) {
    Body3D* b;
    if (Rigidbody* rb = FindTarget(c)) {
        b = rb->body_;
    } else {
        b = &NewBody(*c.transform(), nullptr);
    }
    c.body_ = b;
    b->colliders.push_back(&c);
    Build(*b);
}

// A rigidbody's body outlives its last collider and is rebuilt without it, while a static body
// goes with its single collider.
void PhysicsWorld3D::Impl::Detach(Collider& c) {
    Body3D* b = c.body_;
    c.body_ = nullptr;
    if (!b) {
        return;
    }
    std::erase(b->colliders, &c);
    if (b->rigidbody) {
        Build(*b);
    } else {
        DestroyBody(*b);
    }
}

namespace {

// The joint's frame in the world: origin at the anchor, x along the twist axis, y along the swing axis.
glm::mat4 JointFrame(const CharacterJoint& j) {
    const Transform& t = *j.transform();
    glm::vec3 x = t.TransformDirection(j.axis);
    // A zero twist axis falls back to world x, as normalizing it would give NaN.
    x = glm::length(x) > 0 ? glm::normalize(x) : glm::vec3(1, 0, 0);
    glm::vec3 y = t.TransformDirection(j.swingAxis);
    // Takes out the part of the swing axis that lies along the twist axis, leaving the two
    // perpendicular.
    y -= x * glm::dot(x, y);
    // Swing parallel to twist leaves nothing, so a world axis far enough from x is used. For x =
    // (0, 1, 0), |x.y| is over 0.9 and y becomes (1, 0, 0).
    if (glm::length(y) < 1e-5f) {
        y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
    }
    y = glm::normalize(y);
    glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(t.TransformPoint(j.anchor), 1));
    return m;
}

} // namespace

// Does nothing while either end is absent, unregistered or the same body; SyncIn tries again for
// as long as the joint has no constraint. The pose at the moment of connecting becomes the joint's
// rest pose.
void PhysicsWorld3D::Impl::Connect(CharacterJoint& j) {
    Rigidbody* own = j.gameObject()->GetComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.get();
    if (!own || !other || own == other || own->world_ != &owner || other->world_ != &owner || !own->body_ ||
        !other->body_) {
        return;
    }
    glm::mat4 frame = JointFrame(j);
    // Host-space frames survive rebuilds that move a body's centre of mass.
    j.frameInConnected_ = glm::inverse(HostMatrix(*other->transform())) * frame;
    j.frameInOwn_ = glm::inverse(HostMatrix(*own->transform())) * frame;
    // The connected body comes first and the joint's own second, and setFrames in RefreshFrames
    // must keep that order. The identity frames are replaced before the constraint enters the
    // world.
    auto* c =
        new btGeneric6DofSpring2Constraint(*other->body_->body, *own->body_->body, btTransform::getIdentity(),
                                           btTransform::getIdentity(), RO_XYZ);
    auto rad = [](float degrees) { return degrees * 0.017453292f; };
    // The middle angle of an XYZ order degenerates at 90 degrees, so swing1 stops short of it. A
    // limit of 40 becomes -0.698 to 0.698 radians, and a negative one becomes 0 and locks the
    // axis.
    float swing1 = std::clamp(j.swing1Limit, 0.0f, 85.0f), swing2 = std::clamp(j.swing2Limit, 0.0f, 180.0f);
    // Equal lower and upper limits lock the axes, so the anchors can't drift apart.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(btVector3(rad(j.lowTwistLimit), -rad(swing1), -rad(swing2)));
    c->setAngularUpperLimit(btVector3(rad(j.highTwistLimit), rad(swing1), rad(swing2)));
    j.constraint_ = c;
    j.builtFor_ = own;
    j.builtTo_ = other;
    // Finds this joint through the joints list and its three fields above, so they must be set and
    // the joint listed by now.
    RefreshFrames(*own->body_);
    // The second argument turns off collisions between the two linked bodies.
    World().addConstraint(c, true);
}

void PhysicsWorld3D::Impl::Disconnect(CharacterJoint& j) {
    if (!j.constraint_) {
        return;
    }
    // The joint owns its constraint; the world has to forget it before it is deleted.
    World().removeConstraint(j.constraint_);
    delete j.constraint_;
    j.constraint_ = nullptr;
    j.builtFor_ = nullptr;
    j.builtTo_ = nullptr;
}

// Constraint frames are relative to the bodies' centres of mass, which move when shapes change.
void PhysicsWorld3D::Impl::RefreshFrames(Body3D& b) {
    if (!b.rigidbody) {
        return;
    }
    for (CharacterJoint* j : joints) {
        if (!j->constraint_ || (j->builtFor_ != b.rigidbody && j->builtTo_ != b.rigidbody)) {
            continue;
        }
        auto toBody = [](const Body3D& body, const glm::mat4& hostFrame) {
            // Turns a frame relative to the host into one relative to the centre of mass.
            return ToBt(glm::translate(glm::mat4(1), -body.centreOfMass) * hostFrame);
        };
        auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint_);
        c->setFrames(toBody(*j->builtTo_->body_, j->frameInConnected_),
                     toBody(*j->builtFor_->body_, j->frameInOwn_));
    }
}

// Colliders are moved to their right bodies first, then poses and shapes are brought up to date,
// and joints come last because Connect needs the final bodies and poses.
void PhysicsWorld3D::Impl::SyncIn() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        // The nearest rigidbody can change without a call to this class, for instance when an
        // object gets a new parent.
        if (FindTarget(c) != c.attachedRigidbody()) {
            Detach(c);
            Attach(c);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        Body3D& b = *bodies[i];
        glm::vec3 position = b.host->position();
        glm::quat rotation = b.host->rotation();
        // An exact comparison works because the synced values were read from the same transform.
        if (position != b.syncedPosition || rotation != b.syncedRotation) {
            btTransform pose = ToBt(HostMatrix(*b.host) * glm::translate(glm::mat4(1), b.centreOfMass));
            b.body->setWorldTransform(pose);
            // A kinematic body keeps its previous pose there, so that Bullet derives its velocity.
            if (!b.rigidbody || IsDynamic(b)) {
                b.body->setInterpolationWorldTransform(pose);
            }
            b.body->activate(true);
            // Refreshes the broadphase bounds at once, so that a moved body is found at its new
            // place before the next step.
            World().updateSingleAabb(b.body.get());
            b.syncedPosition = position;
            b.syncedRotation = rotation;
        }
        // Measured relative to the host, so moving the whole object costs no rebuild, while moving
        // a child or changing a scale does. One rebuild covers all the body's colliders, hence the
        // break.
        glm::mat4 toHost = glm::inverse(HostMatrix(*b.host));
        for (size_t k = 0; k < b.colliders.size(); ++k) {
            if (!Same(toHost * b.colliders[k]->transform()->localToWorldMatrix(), b.builtFrom[k])) {
                Build(b);
                break;
            }
        }
    }
    for (CharacterJoint* j : joints) {
        // A joint given another connected body is dropped here and connected afresh just below.
        if (j->constraint_ && j->builtTo_ != j->connectedBody.get()) {
            Disconnect(*j);
        }
        if (!j->constraint_) {
            Connect(*j);
        }
    }
}

// Parents first, so that a child's world pose is written after its parent moved.
void PhysicsWorld3D::Impl::SyncOut() {
    std::vector<std::pair<int, Body3D*>> moving;
    for (auto& b : bodies) {
        if (IsDynamic(*b)) {
            moving.emplace_back(Depth(b->host), b.get());
        }
    }
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, b] : moving) {
        // Takes the centre of mass shift back out to get the host's pose.
        glm::mat4 pose = ToGlm(b->body->getWorldTransform()) * glm::translate(glm::mat4(1), -b->centreOfMass);
        glm::vec3 position(pose[3]);
        glm::quat rotation = glm::normalize(glm::quat_cast(glm::mat3(pose)));
        Transform& t = *b->host;
        // A sleeping body whose host stayed put needs no write. If a parent's move carried the
        // host along, its pose differs from the synced one and is set back to the simulated pose.
        if (b->host->position() == b->syncedPosition && b->host->rotation() == b->syncedRotation &&
            !b->body->isActive()) {
            continue;
        }
        t.SetPosition(position);
        t.SetRotation(rotation);
        // Read back instead of copied, since the transform may round what was set; otherwise
        // SyncIn would see a move that nobody made.
        b->syncedPosition = t.position();
        b->syncedRotation = t.rotation();
    }
}

// Rigidbodies come first so that colliders find their bodies at once instead of making static
// ones, and joints last because they need both bodies.
PhysicsWorld3D::PhysicsWorld3D() : impl_(std::make_unique<Impl>(*this)) {
    if (!World::HasCurrent()) {
        return;
    }
    for (Rigidbody* rb : World::Current().FindObjectsOfType<Rigidbody>()) {
        Add(*rb);
    }
    for (Collider* c : World::Current().FindObjectsOfType<Collider>()) {
        Add(*c);
    }
    for (CharacterJoint* j : World::Current().FindObjectsOfType<CharacterJoint>()) {
        Add(*j);
    }
}

// Constraints go before the bodies they refer to. The components' back pointers are cleared as
// well, since the components may outlive this world.
PhysicsWorld3D::~PhysicsWorld3D() {
    for (CharacterJoint* j : impl_->joints) {
        impl_->Disconnect(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : impl_->colliders) {
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->rigidbody) {
            b->rigidbody->world_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
        if (b->body->isInWorld()) {
            impl_->World().removeRigidBody(b->body.get());
        }
    }
    if (World::HasCurrent()) {
        World::Current().RemoveSystem(this);
    }
}

PhysicsWorld3D* PhysicsWorld3D::Current() {
    return CurrentInstance<PhysicsWorld3D>::Current();
}

void PhysicsWorld3D::FixedStep() {
    Step(Time::kFixedDeltaTime);
}

void PhysicsWorld3D::Step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) {
        return;
    }
    if (!impl_->bullet) {
        return; // nothing has ever been simulated
    }
    impl_->SyncIn();
    // With 0 substeps Bullet advances by exactly the given time in one step, without
    // interpolating, so SyncOut reads the final poses.
    impl_->bullet->world.stepSimulation(seconds, 0);
    impl_->SyncOut();
}

void PhysicsWorld3D::SyncTransforms() {
    impl_->SyncIn();
}

void PhysicsWorld3D::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    if (impl_->bullet) {
        impl_->bullet->world.setGravity(engine::ToBt(gravity));
    }
    // Bodies ignore the world's gravity and carry their own copy, so each is updated, and woken
    // because a sleeping body wouldn't react.
    for (auto& b : impl_->bodies) {
        if (IsDynamic(*b) && b->rigidbody->useGravity()) {
            b->body->setGravity(engine::ToBt(gravity));
            b->body->activate(true);
        }
    }
}

int PhysicsWorld3D::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld3D::jointCount() const {
    return impl_->bullet ? impl_->bullet->world.getNumConstraints() : 0;
}

btDiscreteDynamicsWorld& PhysicsWorld3D::native() {
    return impl_->World();
}

void PhysicsWorld3D::Add(Rigidbody& rb) {
    if (rb.world_) {
        return;
    }
    Impl& m = *impl_;
    rb.world_ = this;
    rb.body_ = &m.NewBody(*rb.transform(), &rb);
    m.Build(*rb.body_);
    // Takes over colliders that so far had a static body or belonged to a rigidbody further up.
    // Those with a nearer rigidbody of their own fail the FindTarget test and stay.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->world_ == this && c->attachedRigidbody() != &rb && m.FindTarget(*c) == &rb) {
            m.Detach(*c);
            m.Attach(*c);
        }
    }
}

void PhysicsWorld3D::Remove(Rigidbody& rb) {
    if (rb.world_ != this) {
        return;
    }
    Impl& m = *impl_;
    Body3D* b = rb.body_;
    // Copied because DestroyBody frees the body along with its list.
    std::vector<Collider*> carried = b->colliders;
    for (Collider* c : carried) {
        c->body_ = nullptr;
    }
    // Cleared before the colliders are attached again, so that FindTarget skips this rigidbody and
    // picks the next one up or none.
    rb.world_ = nullptr;
    rb.body_ = nullptr;
    m.DestroyBody(*b);
    for (Collider* c : carried) {
        if (c->world_ == this) {
            m.Attach(*c);
        }
    }
}

void PhysicsWorld3D::Rebuild(Rigidbody& rb) {
    if (rb.world_ == this) {
        impl_->Build(*rb.body_);
    }
}

void PhysicsWorld3D::Add(Collider& c) {
    if (c.world_) {
        return;
    }
    c.world_ = this;
    impl_->colliders.push_back(&c);
    impl_->Attach(c);
}

void PhysicsWorld3D::Remove(Collider& c) {
    if (c.world_ != this) {
        return;
    }
    impl_->Detach(c);
    c.world_ = nullptr;
    std::erase(impl_->colliders, &c);
}

void PhysicsWorld3D::Rebuild(Collider& c) {
    if (c.world_ == this && c.body_) {
        // Rebuilds the whole body, including the other colliders that share it.
        impl_->Build(*c.body_);
    }
}

void PhysicsWorld3D::Add(CharacterJoint& j) {
    if (j.world_) {
        return;
    }
    j.world_ = this;
    // Listed before connecting because RefreshFrames walks this list. A joint that can't connect
    // yet stays listed for SyncIn to retry.
    impl_->joints.push_back(&j);
    impl_->Connect(j);
}

void PhysicsWorld3D::Remove(CharacterJoint& j) {
    if (j.world_ != this) {
        return;
    }
    impl_->Disconnect(j);
    j.world_ = nullptr;
    std::erase(impl_->joints, &j);
}

} // namespace engine
