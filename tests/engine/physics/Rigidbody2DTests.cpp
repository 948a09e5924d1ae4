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
        glm::vec2 expected = c.startVelocity * t + 0.5f * g * t * t;
        // A fixed-step integrator runs ahead of the exact curve by g * dt * t / 2.
        float tolerance = 0.5f * glm::length(g) * Time::kFixedDeltaTime * t + 1e-3f;
        glm::vec3 p = rb->transform()->position();
        EXPECT_NEAR(p.x, expected.x, tolerance) << "case " << index;
        EXPECT_NEAR(p.y, expected.y, tolerance) << "case " << index;
        EXPECT_NEAR(rb->velocity().y, c.startVelocity.y + g.y * t, 1e-3f);
        EXPECT_EQ(glm::vec2(p), rb->position()) << "the transform follows the body";
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(Rigidbody2DTest, TransformKeepsItsDepthWhileFalling) {
    Rigidbody2D* rb = Body("ball", {0, 0});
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
    glm::vec2 carried = rb->velocity();
    Steps(10);
    EXPECT_EQ(rb->velocity(), carried) << "a kinematic body keeps its velocity and feels no gravity";
    EXPECT_NEAR(rb->transform()->position().y, afterFall + carried.y * 10 * Time::kFixedDeltaTime, 1e-4f);

    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb->velocity(), glm::vec2(0));
    float held = rb->transform()->position().y;
    Steps(10);
    EXPECT_EQ(rb->transform()->position().y, held);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(5);
    EXPECT_LT(rb->transform()->position().y, held);
}

TEST_F(Rigidbody2DTest, ImpulsesAndForcesChangeVelocityByMass) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Body("puck", {0, 0});
    rb->gameObject()->AddComponent<BoxCollider2D>(); // 1 x 1
    rb->SetMass(2);

    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f) << "an impulse acts at once";

    rb->AddForce({0, 10}); // 5 m/s^2 for one step
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 5 * Time::kFixedDeltaTime, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 5 * Time::kFixedDeltaTime, 1e-5f) << "a force lasts one step";

    // A unit square of mass 2 has inertia 2 * (1 + 1) / 12.
    rb->AddTorque(1, ForceMode2D::Impulse);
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
    EXPECT_EQ(Physics2D::OverlapPoint({10, 20}), rb->gameObject()->GetComponent<Collider2D>())
        << "queries see the hand-moved transform";
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10, 1e-4f);
    EXPECT_LT(rb->position().y, 20);
    EXPECT_GT(rb->position().y, 19.9f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
}

TEST_F(Rigidbody2DTest, MovePositionReachesTheTargetInOneStepAndPushes) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* pusher = Body("pusher", {0, 0}, RigidbodyType2D::Kinematic);
    pusher->gameObject()->AddComponent<BoxCollider2D>();
    Rigidbody2D* crate = Body("crate", {1.2f, 0});
    crate->gameObject()->AddComponent<BoxCollider2D>();

    pusher->MovePosition({0.5f, 0});
    Steps(1);
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(pusher->velocity(), glm::vec2(0)) << "the velocity before the move comes back";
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
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_LT(at.y, -0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(at), circle);

    Object::Destroy(rb);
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
    EXPECT_GT(rb->velocity().y, 100);
}

} // namespace
