/*
 * Runs rigid bodies in a simulated world and checks that velocity, pose and transform agree. Data
 * flows both ways: a step writes the body's pose to its transform, while a transform changed by
 * hand moves the body before the next query or step. Depth and tilt belong to the transform alone
 * and must survive both directions. Many tests zero the gravity first, because it is set for the
 * whole world and would blur the numbers they compare.
 */
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "PhysicsTestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

using namespace engine;
using engine::testing::PhysicsTestWorld;

namespace {

class Rigidbody2DTest : public PhysicsTestWorld {
protected:
    // Leaves the collider to the caller, since some tests need none: a body without one still
    // falls. The type is set after the component is added, so each call also goes through
    // SetBodyType.
    Rigidbody2D* Body(const std::string& name, glm::vec2 at,
                      RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* o = Make(name, at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
};

TEST_F(Rigidbody2DTest, FallsTheDistanceOfUniformAcceleration) {
    struct Case {
        glm::vec2 gravity;
        float gravityScale;
        glm::vec2 startVelocity;
    };
    const Case cases[] = {
        {{0, -9.81f}, 1, {0, 0}}, {{0, -9.81f}, 1, {1.5f, 3}}, {{0, -9.81f}, 0.5f, {0, -2}},
        {{2, -4}, 1, {0, 0}},     {{0, -9.81f}, 0, {0, 0}},
    };
    int index = 0;
    for (const Case& c : cases) {
        Physics2D::SetGravity(c.gravity);
        Rigidbody2D* rb = Body("ball" + std::to_string(index++), {0, 0});
        rb->gameObject()->AddComponent<CircleCollider2D>();
        rb->SetGravityScale(c.gravityScale);
        rb->SetVelocity(c.startVelocity);
        const int n = 50;
        Steps(n);
        float t = n * Time::kFixedDeltaTime;
        glm::vec2 g = c.gravity * c.gravityScale;
        // The constant-acceleration formula, with gravity already scaled. In the case with scale 0
        // both g and the part of the tolerance that depends on it vanish, leaving 1e-3 for plain
        // straight motion.
        glm::vec2 expected = c.startVelocity * t + 0.5f * g * t * t;
        // A fixed-step integrator runs ahead of the exact curve by g * dt * t / 2.
        float tolerance = 0.5f * glm::length(g) * Time::kFixedDeltaTime * t + 1e-3f;
        glm::vec3 p = rb->transform()->position();
        EXPECT_NEAR(p.x, expected.x, tolerance) << "case " << index;
        EXPECT_NEAR(p.y, expected.y, tolerance) << "case " << index;
        // Velocity gets no such allowance: adding g * dt once per step gives exactly g * t, apart
        // from rounding.
        EXPECT_NEAR(rb->velocity().y, c.startVelocity.y + g.y * t, 1e-3f);
        EXPECT_EQ(glm::vec2(p), rb->position()) << "the transform follows the body";
        // Every ball starts at the origin, so the last one has to be gone before the next is made,
        // or the two could collide.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Rigidbody2DTest, TransformKeepsItsDepthWhileFalling) {
    Rigidbody2D* rb = Body("ball", {0, 0});
    // The depth is set once the body exists, so the pose written back after each step may replace
    // only x and y.
    rb->transform()->SetPosition({0, 0, 4});
    Steps(5);
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 4);
    EXPECT_LT(rb->transform()->position().y, 0);
}

TEST_F(Rigidbody2DTest, BodyTypeSwitchesAtRunTime) {
    Rigidbody2D* rb = Body("crate", {0, 5}, RigidbodyType2D::Kinematic);
    rb->gameObject()->AddComponent<BoxCollider2D>();
    Steps(10);
    EXPECT_EQ(rb->transform()->position().y, 5) << "a kinematic body ignores gravity";

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    float afterFall = rb->transform()->position().y;
    EXPECT_LT(afterFall, 4.9f);
    EXPECT_LT(rb->velocity().y, -1.5f);

    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Read after the switch, so it holds the falling speed the body takes with it into the
    // kinematic state.
    glm::vec2 carried = rb->velocity();
    Steps(10);
    EXPECT_EQ(rb->velocity(), carried) << "a kinematic body keeps its velocity and feels no gravity";
    // Distance is speed times time with no gravity term; a body that still accelerated would end
    // up lower.
    EXPECT_NEAR(rb->transform()->position().y, afterFall + carried.y * 10 * Time::kFixedDeltaTime, 1e-4f);

    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb->velocity(), glm::vec2(0));
    float held = rb->transform()->position().y;
    Steps(10);
    EXPECT_EQ(rb->transform()->position().y, held);

    // The body starts again from rest, as turning static cleared its velocity. It has to fall by
    // itself, without a push to wake it.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(5);
    EXPECT_LT(rb->transform()->position().y, held);
}

TEST_F(Rigidbody2DTest, ImpulsesAndForcesChangeVelocityByMass) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Body("puck", {0, 0});
    rb->gameObject()->AddComponent<BoxCollider2D>(); // 1 x 1
    rb->SetMass(2);

    // Impulse over mass is 4 / 2 = 2, and it is read back before any step has run.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f) << "an impulse acts at once";

    rb->AddForce({0, 10}); // 5 m/s^2 for one step
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 5 * Time::kFixedDeltaTime, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 5 * Time::kFixedDeltaTime, 1e-5f) << "a force lasts one step";

    // A unit square of mass 2 has inertia 2 * (1 + 1) / 12.
    rb->AddTorque(1, ForceMode2D::Impulse);
    // That inertia is 1/3, so an impulse of 1 gives 3 rad/s. angularVelocity() is in degrees per
    // second, about 172 here, hence the conversion.
    EXPECT_NEAR(glm::radians(rb->angularVelocity()), 1 / (2.0f / 6.0f), 1e-3f);
    float before = rb->transform()->eulerAngles().z;
    Steps(5);
    float turned = rb->transform()->eulerAngles().z - before;
    EXPECT_NEAR(turned, rb->angularVelocity() * 5 * Time::kFixedDeltaTime, 0.05f)
        << "the transform turns with the body";
}

TEST_F(Rigidbody2DTest, TorqueTurnsCounterClockwiseUnlessRotationIsFrozen) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* free = Body("free", {0, 0});
    free->gameObject()->AddComponent<BoxCollider2D>();
    Rigidbody2D* frozen = Body("frozen", {5, 0});
    frozen->gameObject()->AddComponent<BoxCollider2D>();
    frozen->SetFreezeRotation(true);
    for (int i = 0; i < 10; ++i) {
        // A torque in the default mode lasts a single step, so it is applied again before each
        // one. The boxes stand 5 apart and cannot touch, which leaves freezing as the only
        // difference between them.
        free->AddTorque(1);
        frozen->AddTorque(1);
        Steps(1);
    }
    EXPECT_GT(free->rotation(), 1);
    EXPECT_GT(free->transform()->eulerAngles().z, 1);
    EXPECT_EQ(frozen->rotation(), 0);
    EXPECT_EQ(frozen->transform()->eulerAngles().z, 0);
}

TEST_F(Rigidbody2DTest, ForcesDoNotMoveKinematicOrStaticBodies) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        Rigidbody2D* rb = Body("held", {0, 0}, type);
        rb->gameObject()->AddComponent<BoxCollider2D>();
        rb->AddForce({0, 50}, ForceMode2D::Impulse);
        rb->AddTorque(5, ForceMode2D::Impulse);
        Steps(3);
        // Exact comparison is intended: these bodies must ignore the impulse entirely, not merely
        // move little.
        EXPECT_EQ(rb->position(), glm::vec2(0));
        EXPECT_EQ(rb->rotation(), 0);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Rigidbody2DTest, TransformMovedByHandTeleportsTheBody) {
    Rigidbody2D* rb = Body("ball", {0, 0});
    rb->gameObject()->AddComponent<CircleCollider2D>();
    Steps(5);
    rb->transform()->SetPosition({10, 20, 0});
    rb->transform()->SetEulerAngles({0, 0, 90});
    // No step has run since the transform was set, so the query itself has to bring the body up to
    // date first.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 20}), rb->gameObject()->GetComponent<Collider2D>())
        << "queries see the hand-moved transform";
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10, 1e-4f);
    // Below 20 shows that the body goes on falling after the teleport; above 19.9 shows that the
    // step began at the new place and not near the origin.
    EXPECT_LT(rb->position().y, 20);
    EXPECT_GT(rb->position().y, 19.9f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
}

// The angle of the transform's x axis in the xy plane, as 2D physics reads it.
float AngleInPlane(const Transform& t) {
    // Dropping z projects the axis onto the plane. A tilted transform makes the projection
    // shorter, which atan2 does not mind, as it uses only the direction.
    glm::vec3 right = t.right();
    return std::atan2(right.y, right.x);
}

// However the transform sits (a root, tilted, under a turned parent, under a moving body that
// joined after it), a moving, turning body writes its pose to it, and the transform keeps its
// depth and its turn about x and y.
TEST_F(Rigidbody2DTest, TurningBodyWritesItsPoseWhereverItsTransformSits) {
    enum class Place { Root, Tilted, UnderTurnedParent, UnderLaterBody };
    Physics2D::SetGravity({0, 0});
    for (Place place : {Place::Root, Place::Tilted, Place::UnderTurnedParent, Place::UnderLaterBody}) {
        SCOPED_TRACE(static_cast<int>(place));
        GameObject* parent = Make("parent", {2, 1});
        parent->transform()->SetEulerAngles({0, 0, 30});
        const bool underParent = place == Place::UnderTurnedParent || place == Place::UnderLaterBody;
        GameObject* o = GameObject::Create("spinner", underParent ? parent->transform() : nullptr);
        // This is a world position, also under the turned parent, so the depth checked at the end
        // is 3 in every case.
        o->transform()->SetPosition({1, 2, 3});
        if (place == Place::Tilted) {
            o->transform()->SetEulerAngles({0, 40, 10});
        }
        const glm::quat tiltBefore = o->transform()->rotation();
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>();
        // The start angle need not be 0, for instance when tilted, so the turn is measured from
        // here.
        const float startAngle = rb->rotation();
        rb->SetVelocity({0.5f, -0.25f});
        rb->SetAngularVelocity(90);
        if (place == Place::UnderLaterBody) {
            // Joins after its child: the parent must still be written first.
            parent->AddComponent<Rigidbody2D>()->SetVelocity({-1, 0.5f});
        }
        Steps(30);
        const Transform& t = *o->transform();
        EXPECT_NEAR(t.position().x, rb->position().x, 1e-4f);
        EXPECT_NEAR(t.position().y, rb->position().y, 1e-4f);
        EXPECT_NEAR(t.position().z, 3, 1e-4f);
        // atan2 stays within one turn while the body's angle may not, so the remainder takes whole
        // turns out of the difference before it is compared with 0.
        EXPECT_NEAR(std::remainder(AngleInPlane(t) - glm::radians(rb->rotation()), 6.2831853f), 0, 1e-4f);
        EXPECT_GT(rb->rotation() - startAngle, 30) << "the body did turn";
        if (place == Place::Tilted) {
            // Turning about world z keeps the tilt: the z axis leans as it did.
            glm::vec3 zBefore = tiltBefore * glm::vec3(0, 0, 1), zNow = t.rotation() * glm::vec3(0, 0, 1);
            // Only the z component can be compared, because the turn carries x and y of this axis
            // around. It stays at cos 40 degrees, about 0.77.
            EXPECT_NEAR(zNow.z, zBefore.z, 1e-4f);
        }
        if (!underParent) {
            Object::DestroyImmediate(o);
        }
        Object::DestroyImmediate(parent);
    }
}

// A sleeping body whose transform changes in what 2D physics does not see (its depth) is neither
// teleported nor woken, also after its body turned it; a real move by hand teleports it.
TEST_F(Rigidbody2DTest, HandChangesWakeTheBodyOnlyWhenTheyMoveIt) {
    struct Case {
        const char* name;
        glm::vec3 shift;   // added to the position by hand
        float turnDegrees; // about z, by hand
        bool wakes;
    };
    const Case cases[] = {
        {"depth only", {0, 0, 5}, 0, false},
        {"moved", {1, 0, 0}, 0, true},
        {"turned", {0, 0, 0}, 20, true},
    };
    Physics2D::SetGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D* rb = Body("sleeper", {0, 0});
        rb->gameObject()->AddComponent<BoxCollider2D>();
        // The body first moves and turns, so its transform holds a pose written by physics, with
        // rounding. Reading that pose back must not count as a change by hand.
        rb->SetAngularVelocity(75);
        rb->SetVelocity({0.3f, 0});
        Steps(7);
        rb->Sleep();
        Steps(2);
        // Two steps after falling asleep the body must still sleep, or the check on waking below
        // would mean nothing.
        ASSERT_FALSE(rb->IsAwake());
        Transform& t = *rb->transform();
        const glm::vec2 at = rb->position();
        const float angle = rb->rotation();
        t.SetPosition(t.position() + c.shift);
        // The rotation is written in every case, by 0 degrees in two of them, so setting an equal
        // value must not wake the body. Multiplying from the left turns about the world's z axis.
        t.SetRotation(glm::angleAxis(glm::radians(c.turnDegrees), glm::vec3(0, 0, 1)) * t.rotation());
        Steps(1);
        EXPECT_EQ(rb->IsAwake(), c.wakes);
        // The tolerance also shows that a woken body has lost the 0.3 it moved at before sleeping,
        // as it would otherwise drift off in this step.
        EXPECT_NEAR(rb->position().x, at.x + c.shift.x, 1e-4f);
        EXPECT_NEAR(rb->position().y, at.y + c.shift.y, 1e-4f);
        EXPECT_NEAR(rb->rotation(), angle + c.turnDegrees, 1e-2f);
        EXPECT_NEAR(t.position().z, c.shift.z, 1e-5f);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Rigidbody2DTest, MovePositionReachesTheTargetInOneStepAndPushes) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* pusher = Body("pusher", {0, 0}, RigidbodyType2D::Kinematic);
    pusher->gameObject()->AddComponent<BoxCollider2D>();
    Rigidbody2D* crate = Body("crate", {1.2f, 0});
    crate->gameObject()->AddComponent<BoxCollider2D>();

    // The gap between the boxes is 0.2: the pusher ends at 0.5 and the crate begins at 0.7. A move
    // of 0.5 therefore drives the pusher 0.3 into the crate's place.
    pusher->MovePosition({0.5f, 0});
    Steps(1);
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(pusher->velocity(), glm::vec2(0)) << "the velocity before the move comes back";
    // A second step gives the contact time to push the crate away, and shows that the pusher stays
    // at its target.
    Steps(1);
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->position().x, 1.3f) << "the crate was pushed out of the way";
}

TEST_F(Rigidbody2DTest, NotSimulatedBodyStaysAndLeavesQueries) {
    Rigidbody2D* rb = Body("ghost", {0, 0});
    auto* box = rb->gameObject()->AddComponent<BoxCollider2D>();
    rb->SetSimulated(false);
    Steps(10);
    EXPECT_EQ(rb->position(), glm::vec2(0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    rb->SetSimulated(true);
    // The collider is back in queries at once, without a step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    Steps(10);
    EXPECT_LT(rb->position().y, 0);
}

TEST_F(Rigidbody2DTest, ColliderAddedBeforeItsBodyMovesWithIt) {
    GameObject* o = Make("late body", {0, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(25);
    glm::vec2 at = rb->position();
    // The box reaches 0.5 above its centre, so only below -0.5 has it left the origin. The last
    // query relies on that.
    EXPECT_LT(at.y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(at), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "no static copy stays behind";
}

TEST_F(Rigidbody2DTest, ChildColliderRidesOnTheParentBodyAndRemovingTheBodyMakesItStatic) {
    Rigidbody2D* rb = Body("cart", {0, 0});
    GameObject* wheel = GameObject::Create("wheel", rb->transform());
    wheel->transform()->SetLocalPosition({1, 0, 0});
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    Steps(25);
    glm::vec2 at = glm::vec2(wheel->transform()->position());
    // The wheel's shape sits to one side of the cart, yet x stays at 1: gravity pulls at the
    // centre of mass and does not turn the body.
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_LT(at.y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(at), circle);

    Object::Destroy(rb);
    // Destroy takes effect during the step, so the resting place is read only after it.
    Steps(1);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    glm::vec2 still = glm::vec2(wheel->transform()->position());
    Steps(10);
    EXPECT_EQ(glm::vec2(wheel->transform()->position()), still);
    EXPECT_EQ(Physics2D::OverlapPoint(still), circle);
}

TEST_F(Rigidbody2DTest, MassOutOfRangeIsReportedAndClamped) {
    LogCapture log;
    Rigidbody2D* rb = Body("weightless", {0, 0});
    rb->SetMass(0);
    EXPECT_TRUE(log.HasError("Rigidbody2D on 'weightless': field 'mass' 0"));
    rb->AddForce({0, 1}, ForceMode2D::Impulse);
    EXPECT_TRUE(std::isfinite(rb->velocity().y));
    // Speed is 1 / mass, so more than 100 means the mass was clamped below 0.01. A fallback to
    // mass 1 would give only 1, and a mass left at 0 no finite speed.
    EXPECT_GT(rb->velocity().y, 100);
}

} // namespace
