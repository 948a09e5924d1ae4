/*
 * Runs the 2D simulation on a Box2D world and keeps it in step with the engine's transforms. In a
 * step, transforms and requested moves flow into the bodies, Box2D advances, the bodies are
 * written back, and only then are the collected contact changes delivered as hooks. Contacts from
 * Box2D and trigger overlaps found here meet in one ContactTracker2D. Colliders hang on the
 * nearest Rigidbody2D up their hierarchy or on a static body of their own. Queries bring
 * transforms in first, so they see objects moved since the last step.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "Box2DConvert.h"
#include "ColliderShapes2D.h"
#include "ContactTracker2D.h"
#include "Pose2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <exception>
#include <map>
#include <optional>

namespace engine {

namespace {

// Shapes are rebuilt when the object-to-body map drifts by more than this (scale, offsets).
constexpr float kShapeTolerance = 1e-4f;

// The user data is the Collider2D pointer stored by BuildFixtures; null means a fixture without a
// collider, which the callers skip.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool LayersCollide(const Collider2D& a, const Collider2D& b) {
    return Physics2D::LayersCollide(a.gameObject()->layer(), b.gameObject()->layer());
}

// A mask of 32 has only bit 5 set, so just layer 5 passes. The unsigned arithmetic lets layer 31
// use the top bit like the others.
bool InMask(const Collider2D& c, int layerMask) {
    int layer = c.gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

bool Queryable(const Collider2D& c, int layerMask) {
    return InMask(c, layerMask) && (!c.isTrigger() || Physics2D::queriesHitTriggers());
}

RefBase RefOf(const Object* object) {
    return RefBase(object);
}

// A contact event between two colliders, with their bodies.
ContactEvent2D EventBetween(Collider2D* a, Collider2D* b) {
    ContactEvent2D e;
    // Refs rather than pointers, since the event is kept until delivery and beyond, when either
    // collider may be gone.
    e.colliderA = RefOf(a);
    e.colliderB = RefOf(b);
    e.bodyA = RefOf(a->attachedRigidbody());
    e.bodyB = RefOf(b->attachedRigidbody());
    e.idA = a->id();
    e.idB = b->id();
    return e;
}

class LayerFilter final : public b2ContactFilter {
public:
    // Fixtures without a collider make no contacts; for the rest the layer matrix decides.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return ca && cb && LayersCollide(*ca, *cb);
    }
};

// Box2D calls this inside its step (and when fixtures are destroyed): only record.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(ContactTracker2D& tracker) : tracker_(tracker) {}
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) {
            return;
        }
        ContactEvent2D e = EventBetween(a, b);
        e.begin = begin;
        // One sensor is enough to make the contact a trigger, and it then carries no points or
        // velocity.
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (begin && !e.trigger) {
            Describe(*contact, e);
        }
        tracker_.Push(std::move(e));
    }

    static void Describe(b2Contact& contact, ContactEvent2D& e) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        e.normal = ToGlm(world.normal);
        // A Box2D manifold holds at most two points, which is what the arrays in ContactEvent2D
        // have room for.
        e.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = ToGlm(world.points[i]);
            e.separations[i] = world.separations[i];
        }
        b2Body* ba = contact.GetFixtureA()->GetBody();
        b2Body* bb = contact.GetFixtureB()->GetBody();
        // Velocities are taken at the first contact point so that spin counts too; without points,
        // the middle between both centres of mass stands in.
        b2Vec2 at = e.pointCount > 0 ? world.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
        e.relativeVelocity =
            ToGlm(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    }

    ContactTracker2D& tracker_;
};

// Gives 0 for a root, 1 for its child and so on; SyncOut orders its writes by it.
int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) {
        ++depth;
    }
    return depth;
}

template <class Hook> void CallEach(GameObject& object, const char* hookName, Hook&& hook) {
    // Hooks may add, remove or destroy components while this runs, so the list is copied as refs
    // first and each one is looked up again just before its call.
    std::vector<RefBase> components;
    for (const auto& c : object.components()) {
        components.emplace_back(c.get());
    }
    for (const RefBase& ref : components) {
        auto* c = static_cast<Component*>(ref.object());
        // Tested for each component anew, because an earlier hook may have deactivated the object.
        if (!c || !object.activeInHierarchy()) {
            continue;
        }
        // A std::exception from one hook is logged, and the remaining components still get theirs.
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Log::Error("Exception in {0} of {1} on {2}: {3}", hookName, c->TypeName(), c->name(), e.what());
        }
    }
}

} // namespace

struct PhysicsWorld2D::Impl {
    // Box2D keeps the addresses of filter and recorder, and recorder holds a reference to tracker,
    // so an Impl must stay where it was made.
    explicit Impl(PhysicsWorld2D& owner)
        : owner(owner), world(ToB2(Physics2D::gravity())), recorder(tracker) {
        world.SetContactFilter(&filter);
        world.SetContactListener(&recorder);
    }

    PhysicsWorld2D& owner;
    b2World world;
    ContactTracker2D tracker;
    LayerFilter filter;
    ContactRecorder recorder;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders; // in the order they joined
    // Trigger overlaps found by the world's own test (pairs Box2D does not report), by id pair,
    // with the event that began each.
    std::map<std::pair<std::uint64_t, std::uint64_t>, ContactEvent2D> ownTriggerPairs;
    // Changes whenever a body joins or leaves: the body a collider belongs to may change then.
    uint32_t bodyEpoch = 0;
    // SyncOut's bodies to write back with their depths, and its sort's buffers, kept for their memory.
    std::vector<std::pair<int, Rigidbody2D*>> moving, sortedMoving;
    std::vector<size_t> depthStarts;

    Rigidbody2D* FindAttachTarget(const Collider2D& c) const;
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    glm::mat4 ObjectToBody(const Collider2D& c) const;
    void Teleport(b2Body& body, glm::vec3 pose);
    void SyncIn(float dt, bool applyMoves);
    void SyncCollider(Collider2D& c);
    void SyncOut();
    static const glm::vec3& SyncedPose(Rigidbody2D& rb);
    void SortMovingByDepth(int deepest);
    void WriteBack(Rigidbody2D& rb, int depth);
    void FindOwnTriggerPairs();
    void Deliver(const std::vector<ContactDelivery2D>& deliveries);
    std::vector<Collider2D*> PointQuery(glm::vec2 point, int layerMask); // without syncing first
};

// The pose of a body's transform at its last sync, its angle worked out now if it was left for later.
const glm::vec3& PhysicsWorld2D::Impl::SyncedPose(Rigidbody2D& rb) {
    // WriteBack may have stored only the rotation; the conversion to an angle waits until a
    // comparison needs it, and its result is then kept.
    if (rb.syncedRotation_) {
        rb.syncedPose_.z = AngleOf(*rb.syncedRotation_);
        rb.syncedRotation_.reset();
    }
    return rb.syncedPose_;
}

Rigidbody2D* PhysicsWorld2D::Impl::FindAttachTarget(const Collider2D& c) const {
    // The climb starts at the collider's own object, so the nearest body wins. Bodies of another
    // world, or without a b2Body, are passed over.
    for (const GameObject* o = c.gameObject(); o; o = o->parentObject()) {
        for (const auto& component : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
            if (rb && rb->world_ == &owner && rb->body_) {
                return rb;
            }
        }
    }
    return nullptr;
}

// Goes from object space to the world and from there to the body. With the body at (2, 0)
// unrotated and the object at (3, 0), the shapes end up one unit to the right of the body's
// origin.
glm::mat4 PhysicsWorld2D::Impl::ObjectToBody(const Collider2D& c) const {
    const b2Transform& xf = c.body_->GetTransform();
    glm::vec3 pose{xf.p.x, xf.p.y, xf.q.GetAngle()};
    return InversePoseMatrix(pose) * c.transform()->localToWorldMatrix();
}

void PhysicsWorld2D::Impl::Attach(Collider2D& c) {
    // Makes the next SyncCollider go through its full check.
    c.checkedVersion_ = ~0u;
    if (Rigidbody2D* rb = FindAttachTarget(c)) {
        c.attached_ = rb;
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        rb->colliders_.push_back(&c);
    } else {
        // No Rigidbody2D applies, so the collider gets a static body at its own pose; ownsBody_
        // tells Detach to destroy it again.
        glm::vec3 pose = PoseOf(*c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.x, pose.y);
        def.angle = pose.z;
        c.body_ = world.CreateBody(&def);
        c.ownsBody_ = true;
        c.syncedPose_ = pose;
    }
    BuildFixtures(c);
}

void PhysicsWorld2D::Impl::Detach(Collider2D& c) {
    // Fixtures go first: destroying them ends their contacts, and the recorder then still reads
    // the attached body from the collider.
    DestroyFixtures(c);
    if (c.attached_) {
        std::erase(c.attached_->colliders_, &c);
        // Box2D recomputes a body's mass when it loses a fixture, so ApplyMass has to run again.
        c.attached_->ApplyMass();
    } else if (c.ownsBody_ && c.body_) {
        world.DestroyBody(c.body_);
    }
    c.attached_ = nullptr;
    c.body_ = nullptr;
    c.ownsBody_ = false;
}

void PhysicsWorld2D::Impl::BuildFixtures(Collider2D& c) {
    // Both values are remembered for SyncCollider, which rebuilds when the mapping drifts and
    // refilters when the layer differs.
    c.builtToBody_ = ObjectToBody(c);
    c.builtLayer_ = c.gameObject()->layer();
    ColliderShapes2D shapes(c.builtToBody_, c);
    c.BuildShapes(shapes);
    b2FixtureDef def;
    def.density = 1;
    // Negative and NaN material values become 0, because std::max returns its first argument when
    // the comparison is false.
    def.friction = std::max(0.0f, c.sharedMaterial_.friction);
    def.restitution = std::max(0.0f, c.sharedMaterial_.bounciness);
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const b2PolygonShape& shape : shapes.polygons()) {
        // CreateFixture clones the shape, so pointing into the local list is enough although the
        // list ends with this method.
        def.shape = &shape;
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
    for (const b2CircleShape& shape : shapes.circles()) {
        def.shape = &shape;
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
    // Each CreateFixture recomputes the mass from density 1, so ApplyMass has to come after the
    // last of them.
    if (c.attached_) {
        c.attached_->ApplyMass();
    }
}

void PhysicsWorld2D::Impl::DestroyFixtures(Collider2D& c) {
    assert(!world.IsLocked() && "colliders cannot change during the physics step");
    if (world.IsLocked()) {
        // Box2D ignores the change; forgetting the fixtures anyway would leave them pointing at
        // a collider that may be gone before the step ends.
        Log::Error("Collider2D on {0}: its fixtures cannot change during the physics step; left as they are",
                   c.name());
        return;
    }
    // Box2D calls EndContact from inside DestroyFixture, so the tracker gets its ends while the
    // fixture's user data still leads to the collider.
    for (b2Fixture* f : c.fixtures_) {
        c.body_->DestroyFixture(f);
    }
    c.fixtures_.clear();
}

// A body moved by hand. Box2D updates contacts only of awake dynamic bodies, so a static or
// kinematic body moved onto sleeping ones wakes them.
void PhysicsWorld2D::Impl::Teleport(b2Body& body, glm::vec3 pose) {
    // SetTransform also moves the fixtures' broadphase boxes, so the GetAABB below already
    // describes the new place.
    body.SetTransform(b2Vec2(pose.x, pose.y), pose.z);
    if (body.GetType() == b2_dynamicBody) {
        body.SetAwake(true);
        return;
    }
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) {
                f->GetBody()->SetAwake(true);
            }
            return true;
        }
    } waker;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // Child 0 is the whole fixture, as only polygons and circles are built. The query compares
        // boxes only, so a body that is merely near may wake as well.
        world.QueryAABB(&waker, f->GetAABB(0));
    }
}

void PhysicsWorld2D::Impl::SyncIn(float dt, bool applyMoves) {
    // Bodies are synced before colliders, because SyncCollider measures each collider against its
    // body and needs that body at its new pose.
    for (Rigidbody2D* rb : bodies) {
        const Transform& t = *rb->transform_;
        if (t.version() != rb->syncedVersion_) {
            glm::vec3 pose = PoseOf(t);
            // A new version alone is no move: the body is teleported only when x, y or the angle
            // differ, so a change of scale does not disturb it.
            if (pose != SyncedPose(*rb)) {
                Teleport(*rb->body_, pose);
                rb->syncedPose_ = pose;
                // bodyPose_ has to follow as well, or WriteBack would take the teleport for motion
                // of the body.
                rb->bodyPose_ = pose;
            }
            rb->syncedVersion_ = t.version();
        }
        if (!applyMoves || (!rb->movePosition_ && !rb->moveRotation_)) {
            continue;
        }
        b2Body& body = *rb->body_;
        // A part that was not asked for keeps its present value, so movePosition_ alone gives an
        // angular velocity of 0 during this step.
        b2Vec2 target = rb->movePosition_ ? ToB2(*rb->movePosition_) : body.GetPosition();
        float angle = rb->moveRotation_ ? *rb->moveRotation_ : body.GetAngle();
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        // Velocity does not carry a static body, so it jumps to the target instead.
        if (body.GetType() == b2_staticBody) {
            Teleport(body, {target.x, target.y, angle});
            continue;
        }
        b2Vec2 v = body.GetLinearVelocity();
        // Set aside for SyncOut to restore, since the velocity set below serves the move alone.
        rb->velocityBeforeMove_ = glm::vec3(v.x, v.y, body.GetAngularVelocity());
        // The velocity that covers the gap in one step: from x = 1 to x = 1.5 with dt 0.02 it is
        // 50 * 0.5 = 25. dt must be above 0, which Step checks.
        body.SetLinearVelocity((1.0f / dt) * (target - body.GetPosition()));
        body.SetAngularVelocity((angle - body.GetAngle()) / dt);
        body.SetAwake(true);
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        SyncCollider(*colliders[i]);
    }
}

// Only a collider whose object (or an ancestor) moved, or whose world gained or lost a body, can
// belong to another body, have moved its own body or have moved relative to its body.
void PhysicsWorld2D::Impl::SyncCollider(Collider2D& c) {
    const Transform& t = *c.transform_;
    if (t.version() != c.checkedVersion_ || bodyEpoch != c.checkedEpoch_) {
        if (FindAttachTarget(c) != c.attached_) {
            // Attach builds the fixtures anew and stores the current layer, so the remaining
            // checks can be skipped.
            Detach(c);
            Attach(c);
            return;
        }
        // A body of its own follows before ObjectToBody is compared below; otherwise a plain move
        // would look like a shift on the body and rebuild the fixtures.
        if (c.ownsBody_) {
            glm::vec3 pose = PoseOf(t);
            if (pose != c.syncedPose_) {
                Teleport(*c.body_, pose);
                c.syncedPose_ = pose;
            }
        }
        if (!SameIn2D(ObjectToBody(c), c.builtToBody_, kShapeTolerance)) {
            DestroyFixtures(c);
            BuildFixtures(c);
        }
        c.checkedVersion_ = t.version();
        c.checkedEpoch_ = bodyEpoch;
    }
    if (c.gameObject()->layer() != c.builtLayer_) {
        c.builtLayer_ = c.gameObject()->layer();
        // Refilter marks the existing contacts to be put through LayerFilter again.
        for (b2Fixture* f : c.fixtures_) {
            f->Refilter();
        }
        c.body_->SetAwake(true); // a sleeping body would float on a contact that is gone
    }
}

// Parents first: a parent's move drags its children's transforms, and each child body then puts
// its own transform back where the body is.
void PhysicsWorld2D::Impl::SyncOut() {
    moving.clear();
    int deepest = 0;
    for (Rigidbody2D* rb : bodies) {
        // Comes before the skips below, so that the velocity of a move does not outlast its step
        // when the body has fallen asleep or been disabled.
        if (rb->velocityBeforeMove_) {
            glm::vec3 v = *rb->velocityBeforeMove_;
            rb->body_->SetLinearVelocity(b2Vec2(v.x, v.y));
            rb->body_->SetAngularVelocity(v.z);
            rb->velocityBeforeMove_.reset();
        }
        const b2Body& body = *rb->body_;
        if (body.GetType() == b2_staticBody || !body.IsEnabled()) {
            continue;
        }
        // A sleeping body has not moved; its transform has not either when its version is the same.
        const Transform& t = *rb->transform_;
        if (!body.IsAwake() && t.version() == rb->syncedVersion_) {
            continue;
        }
        const int depth = Depth(&t);
        deepest = std::max(deepest, depth);
        moving.emplace_back(depth, rb);
    }
    // When all of them are roots, there is no parent to put first.
    if (deepest > 0) {
        SortMovingByDepth(deepest);
    }
    for (auto& [depth, rb] : moving) {
        WriteBack(*rb, depth);
    }
}

// A stable counting sort into kept buffers: bodies of one depth stay in the order they joined,
// and no step allocates.
void PhysicsWorld2D::Impl::SortMovingByDepth(int deepest) {
    // Slot d + 1 counts the bodies of depth d, so after the running sum slot d tells where depth d
    // starts. Depths 2, 0, 1, 0 count to 0, 2, 1, 1 and sum to 0, 2, 3, 4, and the entries land at
    // 3, 0, 2, 1.
    depthStarts.assign(static_cast<size_t>(deepest) + 2, 0);
    for (const auto& entry : moving) {
        ++depthStarts[static_cast<size_t>(entry.first) + 1];
    }
    for (size_t d = 1; d < depthStarts.size(); ++d) {
        depthStarts[d] += depthStarts[d - 1];
    }
    sortedMoving.resize(moving.size());
    for (const auto& entry : moving) {
        sortedMoving[depthStarts[static_cast<size_t>(entry.first)]++] = entry;
    }
    moving.swap(sortedMoving);
}

void PhysicsWorld2D::Impl::WriteBack(Rigidbody2D& rb, int depth) {
    Transform& t = *rb.transform_;
    const b2Transform& xf = rb.body_->GetTransform();
    glm::vec3 pose{xf.p.x, xf.p.y, rb.body_->GetAngle()};
    const bool transformStill = t.version() == rb.syncedVersion_;
    // Nothing is written when neither the body nor its transform moved. A root has no parent to
    // drag it, but a child whose parent was just written may have been dragged and must be put
    // back even though its body stayed still.
    if (pose == rb.bodyPose_ && (depth == 0 || transformStill || PoseOf(t) == SyncedPose(rb))) {
        return;
    }
    // Kept to recognise, at the end, the colliders whose last check saw the transform as it was
    // before this write.
    const uint32_t before = t.version();
    if (transformStill && IsFlatRoot(t)) {
        // Still where the body was at the last sync: the new rotation needs no angle of the old one.
        std::optional<glm::quat> turn;
        // An unchanged angle leaves the rotation alone. A changed one is built straight from the
        // cosine and sine that Box2D already holds, and SyncedPose works out its angle if it is
        // ever needed.
        if (pose.z != rb.bodyPose_.z) {
            turn = TurnAboutZ(xf.q.c, xf.q.s);
            rb.syncedRotation_ = turn;
        }
        PlaceFlatRoot(t, {pose.x, pose.y}, turn ? &*turn : nullptr);
        rb.syncedPose_.x = pose.x;
        rb.syncedPose_.y = pose.y;
    } else {
        if (transformStill) {
            MoveTransform(t, {pose.x, pose.y}, pose.z, SyncedPose(rb).z);
        } else {
            MoveTransform(t, {pose.x, pose.y}, pose.z);
        }
        // Read back rather than copied from pose: SyncIn compares exactly, and a rounding
        // difference would later count as a move by hand.
        rb.syncedPose_ = PoseOf(t);
        rb.syncedRotation_.reset();
    }
    rb.bodyPose_ = pose;
    rb.syncedVersion_ = t.version();
    // The body carried its own object along: the colliders on it stay where they were on it.
    for (Collider2D* c : rb.colliders_) {
        // Colliders on child objects do not qualify and go through the full check at the next
        // sync.
        if (c->transform_ == &t && c->checkedVersion_ == before) {
            c->checkedVersion_ = t.version();
        }
    }
}

// Box2D makes contacts only when one body is dynamic; triggers on static and kinematic bodies
// are tested here against the other static and kinematic colliders.
void PhysicsWorld2D::Impl::FindOwnTriggerPairs() {
    std::map<std::pair<std::uint64_t, std::uint64_t>, ContactEvent2D> now;
    struct Finder final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } finder;
    for (Collider2D* c : colliders) {
        if (!c->isTrigger_ || c->fixtures_.empty() || !c->body_->IsEnabled() ||
            c->body_->GetType() == b2_dynamicBody) {
            continue;
        }
        for (b2Fixture* f : c->fixtures_) {
            finder.found.clear();
            world.QueryAABB(&finder, f->GetAABB(0));
            for (b2Fixture* g : finder.found) {
                Collider2D* o = ColliderOf(g);
                b2Body* other = g->GetBody();
                // A collider does not pair with itself, with others on its body or on its object,
                // and pairs with a dynamic body are left to Box2D.
                if (!o || o == c || other == c->body_ || other->GetType() == b2_dynamicBody ||
                    o->gameObject() == c->gameObject() || !LayersCollide(*c, *o)) {
                    continue;
                }
                // The query found candidates by their boxes; this tests the actual shapes.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, c->body_->GetTransform(),
                                   other->GetTransform())) {
                    continue;
                }
                // With the smaller id first, two triggers that find each other, or several
                // fixtures of one collider, make a single entry.
                std::pair<std::uint64_t, std::uint64_t> key{std::min(c->id(), o->id()),
                                                            std::max(c->id(), o->id())};
                if (now.count(key)) {
                    continue;
                }
                ContactEvent2D e = EventBetween(c, o);
                e.trigger = true;
                now[key] = std::move(e);
            }
        }
    }
    // Only differences from the last search are pushed. If a body of an overlapping pair turns
    // dynamic, the begin from Box2D raises the tracker's count to 2 and the end pushed here brings
    // it back to 1, so no hook is called.
    for (auto& [key, begin] : now) {
        if (!ownTriggerPairs.count(key)) {
            tracker.Push(begin);
        }
    }
    for (auto& [key, begin] : ownTriggerPairs) {
        if (!now.count(key)) {
            // The stored event still has the refs and ids of both sides, even when a collider has
            // since been destroyed.
            ContactEvent2D end = begin;
            end.begin = false;
            tracker.Push(std::move(end));
        }
    }
    ownTriggerPairs.swap(now);
}

void PhysicsWorld2D::Impl::Deliver(const std::vector<ContactDelivery2D>& deliveries) {
    using Kind = ContactDelivery2D::Kind;
    for (const ContactDelivery2D& d : deliveries) {
        // Hooks of earlier deliveries may have destroyed objects, so each ref is resolved only
        // now. Without self there is nobody to call, while a missing other is passed on as null.
        auto* self = static_cast<Collider2D*>(d.self.object());
        if (!self) {
            continue;
        }
        auto* other = static_cast<Collider2D*>(d.other.object());
        auto* selfBody = static_cast<Rigidbody2D*>(d.selfBody.object());
        auto* otherBody = static_cast<Rigidbody2D*>(d.otherBody.object());
        glm::vec2 relative = d.relativeVelocity;
        // An exit arrives from the tracker without a velocity, so it is taken from the bodies as
        // they move now, with 0 for a side that has none.
        if (d.kind == Kind::CollisionExit) {
            relative = (otherBody ? otherBody->velocity() : glm::vec2(0)) -
                       (selfBody ? selfBody->velocity() : glm::vec2(0));
        }
        Collision2D collision(other, self, otherBody, selfBody, relative, d.contacts);
        // The collider's object, and the body's object when that is another one (an ancestor).
        RefBase targets[2] = {RefBase(self->gameObject()), RefBase()};
        if (selfBody && selfBody->gameObject() != self->gameObject()) {
            targets[1] = RefBase(selfBody->gameObject());
        }
        // The second target is looked up after the first one's hooks have run, as those may
        // destroy or deactivate it.
        for (const RefBase& ref : targets) {
            auto* target = static_cast<GameObject*>(ref.object());
            if (!target || !target->activeInHierarchy()) {
                continue;
            }
            switch (d.kind) {
            case Kind::CollisionEnter:
                CallEach(*target, "OnCollisionEnter2D",
                         [&](Component& c) { c.OnCollisionEnter2D(collision); });
                break;
            case Kind::CollisionExit:
                CallEach(*target, "OnCollisionExit2D", [&](Component& c) { c.OnCollisionExit2D(collision); });
                break;
            case Kind::TriggerEnter:
                CallEach(*target, "OnTriggerEnter2D",
                         [&](Component& c) { c.OnTriggerEnter2D(collision.collider()); });
                break;
            case Kind::TriggerExit:
                CallEach(*target, "OnTriggerExit2D",
                         [&](Component& c) { c.OnTriggerExit2D(collision.collider()); });
                break;
            }
        }
    }
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>(*this)) {
    if (!World::HasCurrent()) {
        return;
    }
    // Bodies join first, so that a collider finds its body at once instead of getting a static one
    // and moving over.
    for (Rigidbody2D* rb : World::Current().FindObjectsOfType<Rigidbody2D>()) {
        Add(*rb);
    }
    for (Collider2D* c : World::Current().FindObjectsOfType<Collider2D>()) {
        Add(*c);
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The components can outlive this world, so their pointers into it are cleared; the Box2D
    // bodies and fixtures themselves go with impl_.
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : impl_->colliders) {
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->body_ = nullptr;
        c->ownsBody_ = false;
        c->fixtures_.clear();
    }
    if (World::HasCurrent()) {
        World::Current().RemoveSystem(this);
    }
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    return CurrentInstance<PhysicsWorld2D>::Current();
}

void PhysicsWorld2D::FixedStep() {
    Step(Time::kFixedDeltaTime);
}

void PhysicsWorld2D::Step(float seconds) {
    // The negated comparison turns NaN away too; SyncIn divides by this value.
    if (!(seconds > 0)) {
        return;
    }
    Impl& m = *impl_;
    m.world.SetGravity(ToB2(Physics2D::gravity()));
    m.SyncIn(seconds, true);
    // The numbers are Box2D's velocity and position iterations.
    m.world.Step(seconds, 8, 3);
    m.SyncOut();
    m.FindOwnTriggerPairs();
    // Hooks come last, with Box2D's step over and the transforms written, because they may change
    // colliders, which DestroyFixtures refuses while the world is locked.
    m.Deliver(m.tracker.TakeChanges());
}

void PhysicsWorld2D::SyncTransforms() {
    // Requested moves stay pending until the next Step, so the time passed here is not used.
    impl_->SyncIn(Time::kFixedDeltaTime, false);
}

std::vector<RaycastHit2D> PhysicsWorld2D::CastSegment(glm::vec2 from, glm::vec2 to, int layerMask) {
    SyncTransforms();
    std::map<Collider2D*, RaycastHit2D> nearest;
    float length = glm::distance(from, to);
    struct Caster final : b2RayCastCallback {
        int mask;
        std::map<Collider2D*, RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !Queryable(*c, mask)) {
                return -1; // skip it and go on
            }
            // A collider with several fixtures can be reported several times; only its nearest hit
            // is kept.
            auto [it, fresh] = hits->try_emplace(c);
            if (fresh || fraction < it->second.fraction) {
                it->second = RaycastHit2D{c, ToGlm(point), ToGlm(normal), 0, fraction};
            }
            return 1; // keep the whole segment: every collider is wanted
        }
    } caster;
    caster.mask = layerMask;
    caster.hits = &nearest;
    // Box2D cannot cast a segment of no length; the test of the start point below still applies to
    // it.
    if (length > 0) {
        impl_->world.RayCast(&caster, ToB2(from), ToB2(to));
    }
    if (Physics2D::queriesStartInColliders()) {
        // Box2D's cast does not report a shape that contains its start, so colliders there are
        // added at distance 0 with the normal facing back along the segment. This replaces a
        // farther hit on the same collider.
        glm::vec2 back = length > 0 ? (from - to) / length : glm::vec2(0);
        for (Collider2D* c : impl_->PointQuery(from, layerMask)) {
            nearest[c] = RaycastHit2D{c, from, back, 0, 0};
        }
    }
    std::vector<RaycastHit2D> hits;
    for (auto& [c, hit] : nearest) {
        // A fraction of 0.25 on a segment of length 8 gives a distance of 2.
        hit.distance = hit.fraction * length;
        hits.push_back(hit);
    }
    // Box2D reports hits in broadphase order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal fractions are ordered by id, since the map hands the hits over in the order of
        // their addresses.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id() < b.collider->id();
    });
    return hits;
}

namespace {

// Lowest z first (nearest the camera), then the newest collider.
void SortTopmostFirst(std::vector<Collider2D*>& found) {
    std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform()->position().z, zb = b->transform()->position().z;
        return za != zb ? za < zb : a->id() > b->id();
    });
}

template <class Test>
std::vector<Collider2D*> Overlap(b2World& world, const b2AABB& box, int layerMask, Test&& test) {
    struct Finder final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } finder;
    world.QueryAABB(&finder, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : finder.found) {
        Collider2D* c = ColliderOf(f);
        // The search in out keeps a collider from appearing twice when more than one of its
        // fixtures matches.
        if (c && Queryable(*c, layerMask) && test(*f) && std::find(out.begin(), out.end(), c) == out.end()) {
            out.push_back(c);
        }
    }
    SortTopmostFirst(out);
    return out;
}

} // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(glm::vec2 point, int layerMask) {
    SyncTransforms();
    return impl_->PointQuery(point, layerMask);
}

std::vector<Collider2D*> PhysicsWorld2D::Impl::PointQuery(glm::vec2 point, int layerMask) {
    b2AABB box;
    // The tiny box only gathers candidates; TestPoint decides.
    box.lowerBound = ToB2(point - glm::vec2(1e-4f));
    box.upperBound = ToB2(point + glm::vec2(1e-4f));
    return Overlap(world, box, layerMask, [&](b2Fixture& f) { return f.TestPoint(ToB2(point)); });
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircle(glm::vec2 centre, float radius, int layerMask) {
    // Zero, negative and NaN radii fall back to the point test, which does its own sync.
    if (!(radius > 0)) {
        return OverlapPoint(centre, layerMask);
    }
    SyncTransforms();
    b2CircleShape circle;
    // The centre goes into the circle itself in world coordinates, which is why its transform is
    // the identity.
    circle.m_p = ToB2(centre);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = ToB2(centre - glm::vec2(radius));
    box.upperBound = ToB2(centre + glm::vec2(radius));
    return Overlap(impl_->world, box, layerMask, [&](b2Fixture& f) {
        return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
}

int PhysicsWorld2D::bodyCount() const {
    // Includes the static bodies made for colliders without a Rigidbody2D.
    return impl_->world.GetBodyCount();
}

b2World& PhysicsWorld2D::native() {
    return impl_->world;
}

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    if (rb.world_) {
        return;
    }
    Impl& m = *impl_;
    glm::vec3 pose = PoseOf(*rb.transform());
    b2BodyDef def;
    def.position.Set(pose.x, pose.y);
    def.angle = pose.z;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.world_ = this;
    rb.transform_ = rb.transform();
    rb.body_ = m.world.CreateBody(&def);
    rb.syncedPose_ = pose;
    rb.syncedRotation_.reset();
    // The synced pose and the body's pose start out equal to the transform, so neither direction
    // of the sync sees a move yet.
    rb.bodyPose_ = pose;
    rb.Apply();
    m.bodies.push_back(&rb);
    // A new epoch makes SyncCollider look up every collider's body again at the next sync.
    ++m.bodyEpoch;
    // Colliders that joined before their body now move over to it.
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>()) {
        // A collider with a nearer body between it and rb stays with that one.
        if (c->world_ == this && c->attached_ != &rb && m.FindAttachTarget(*c) == &rb) {
            m.Detach(*c);
            m.Attach(*c);
        }
    }
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    if (rb.world_ != this) {
        return;
    }
    Impl& m = *impl_;
    // Copied because the body's own list is emptied before the colliders are attached again.
    std::vector<Collider2D*> carried = rb.colliders_;
    for (Collider2D* c : carried) {
        // DestroyBody would free these fixtures too and leave dangling pointers in the colliders'
        // lists, so they are destroyed first.
        m.DestroyFixtures(*c);
        c->attached_ = nullptr;
        c->body_ = nullptr;
    }
    rb.colliders_.clear();
    m.world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    rb.velocityBeforeMove_.reset();
    std::erase(m.bodies, &rb);
    ++m.bodyEpoch;
    // rb's world_ and body_ are cleared by now, so FindAttachTarget passes it over and finds the
    // next body up, or Attach makes a static one.
    for (Collider2D* c : carried) {
        if (c->world_ == this) {
            m.Attach(*c);
        }
    }
}

void PhysicsWorld2D::Add(Collider2D& c) {
    if (c.world_) {
        return;
    }
    c.world_ = this;
    c.transform_ = c.transform();
    impl_->colliders.push_back(&c);
    impl_->Attach(c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.world_ != this) {
        return;
    }
    impl_->Detach(c);
    c.world_ = nullptr;
    std::erase(impl_->colliders, &c);
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
    if (c.world_ != this || !c.body_) {
        return;
    }
    // The ends recorded here and the begins of the next step fall into one batch, so a pair that
    // still touches gets no exit and enter.
    impl_->DestroyFixtures(c);
    impl_->BuildFixtures(c);
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : impl_->colliders) {
        for (b2Fixture* f : c->fixtures_) {
            f->Refilter();
        }
        // Box2D does not update contacts between sleeping bodies, so without this a contact that
        // is now ignored would linger.
        if (c->body_) {
            c->body_->SetAwake(true);
        }
    }
}

} // namespace engine
