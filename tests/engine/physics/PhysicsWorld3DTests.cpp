/*
 * Exercises 3D bodies, colliders and joints in a world stepped by hand, one fixed step per frame.
 * Simple cases cover falling, resting and triggers; the ragdoll cases then switch a chain of
 * jointed parts between following its transforms and being simulated. Transforms are both input
 * and output here: they place kinematic bodies, and dynamic bodies write their results back to
 * them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class PhysicsWorld3DTest : public ::testing::Test {
protected:
    PhysicsWorld3DTest() {
        Time::Reset();
        world.AddSystem(&physics);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Time::Advance(Time::kFixedDeltaTime);
            world.Frame();
        }
    }
    // The position is in world space even with a parent, so ragdoll parts are placed by absolute
    // height.
    static GameObject* Make(const std::string& name, glm::vec3 at, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(at);
        return o;
    }
    static void Ground() {
        GameObject* g = Make("ground", {0, -1, 0});
        g->AddComponent<BoxCollider>()->SetSize({20, 1, 20}); // top at y = -0.5
    }

    // Must stay ahead of physics: members are destroyed in reverse order, so the physics world
    // goes first.
    World world;
    PhysicsWorld3D physics;
};

TEST_F(PhysicsWorld3DTest, DynamicBodyFallsAndMovesItsTransform) {
    GameObject* o = Make("stone", {0, 10, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>();
    const int n = 50;
    Steps(n);
    float t = n * Time::kFixedDeltaTime;
    float expected = 10 - 0.5f * 9.81f * t * t;
    // Stepping that updates speed before position falls g * dt * dt * n * (n + 1) / 2, which is g
    // * dt * t / 2 more than the exact curve. The tolerance is that excess plus a little rounding.
    EXPECT_NEAR(o->transform()->position().y, expected, 0.5f * 9.81f * Time::kFixedDeltaTime * t + 1e-3f);
    // Speed grows by the same amount per step, so it has no such excess and gets a tight
    // tolerance.
    EXPECT_NEAR(rb->velocity().y, -9.81f * t, 1e-2f);
    EXPECT_NEAR(rb->position().y, o->transform()->position().y, 1e-4f);
}

TEST_F(PhysicsWorld3DTest, BodyWithoutGravityOrKinematicDoesNotFall) {
    GameObject* floating = Make("floating", {0, 0, 0});
    floating->AddComponent<Rigidbody>()->SetUseGravity(false);
    floating->AddComponent<BoxCollider>();
    GameObject* held = Make("held", {5, 0, 0});
    held->AddComponent<Rigidbody>()->SetIsKinematic(true);
    held->AddComponent<BoxCollider>();
    Steps(30);
    // Exact comparison is intended: a body that nothing moves must not drift even by rounding.
    EXPECT_EQ(floating->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(held->transform()->position(), glm::vec3(5, 0, 0));
}

TEST_F(PhysicsWorld3DTest, SolidBodiesRestOnTheGroundAndTriggersFallThrough) {
    Ground();
    GameObject* box = Make("box", {0, 1, 0});
    box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    GameObject* ghost = Make("ghost", {3, 1, 0});
    ghost->AddComponent<Rigidbody>();
    ghost->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(150);
    // The ground's top at -0.5 plus half the box's height of 1.
    EXPECT_NEAR(box->transform()->position().y, 0, 0.05f);
    // The ground's underside is at -1.5, so the ghost has passed right through.
    EXPECT_LT(ghost->transform()->position().y, -5);
}

TEST_F(PhysicsWorld3DTest, JointKeepsTheBobAtItsDistanceWhileItSwings) {
    GameObject* ceiling = Make("ceiling", {0, 5, 0});
    auto* fixed = ceiling->AddComponent<Rigidbody>();
    fixed->SetIsKinematic(true);
    ceiling->AddComponent<SphereCollider>()->SetRadius(0.1f);
    GameObject* bob = Make("bob", {1, 4, 0}); // hangs 45 degrees out, sqrt(2) from the anchor
    bob->AddComponent<Rigidbody>();
    bob->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* joint = bob->AddComponent<CharacterJoint>();
    joint->connectedBody = fixed;
    joint->anchor = {-1, 1, 0}; // the ceiling's centre, in the bob's space
    // The bob starts 45 degrees out, so the swing limits are wide and the twist is left open;
    // tighter limits could stop the swing that the test measures.
    joint->swing1Limit = joint->swing2Limit = 85;
    joint->lowTwistLimit = -180;
    joint->highTwistLimit = 180;
    // The joint's fields are set after AddComponent, so it is given one step before its connection
    // is checked.
    Steps(1);
    ASSERT_TRUE(joint->IsConnected());
    EXPECT_EQ(physics.jointCount(), 1);

    float lowest = 10;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        glm::vec3 p = bob->transform()->position();
        EXPECT_NEAR(glm::distance(p, glm::vec3(0, 5, 0)), std::sqrt(2.0f), 0.03f) << "step " << i;
        lowest = std::min(lowest, p.y);
    }
    // Hanging straight down the bob would be at 5 - sqrt(2), about 3.59. It starts at 4, so below
    // 3.7 it has swung nearly to the bottom.
    EXPECT_LT(lowest, 3.7f) << "the bob swung down";
}

// A character of three parts, as a ragdoll: hips at the root, a torso on the hips, a head on the torso.
struct Ragdoll {
    GameObject* hips;
    GameObject* torso;
    GameObject* head;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;

    // The character's ragdoll switch: solid dynamic parts, or trigger kinematic parts at rest.
    void SetActive(bool active) {
        for (Collider* c : colliders) {
            c->SetIsTrigger(!active);
        }
        for (Rigidbody* rb : bodies) {
            // Speeds are cleared before the switch in both directions: parts start to fall from
            // rest, and parts being frozen carry no leftover motion into the kinematic state.
            rb->SetAngularVelocity({0, 0, 0});
            rb->SetVelocity({0, 0, 0});
            rb->SetIsKinematic(!active);
        }
    }
};

class RagdollTest : public PhysicsWorld3DTest {
protected:
    // Builds the parts from the root outwards, because a joint needs its parent's body. They start
    // as kinematic triggers, the same state as SetActive(false).
    Ragdoll Build() {
        Ragdoll r;
        r.hips = Make("hips", {0, 2, 0});
        r.torso = Make("torso", {0, 2.3f, 0}, r.hips->transform());
        r.head = Make("head", {0, 3.1f, 0}, r.torso->transform());
        // Expects the collider to be on the object already; adds the body and, except at the root,
        // a joint to the parent. The joint's anchor and limits keep their defaults.
        auto part = [&](GameObject* o, Collider* c, Rigidbody* parent) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            c->SetIsTrigger(true);
            r.bodies.push_back(rb);
            r.colliders.push_back(c);
            if (parent) {
                auto* j = o->AddComponent<CharacterJoint>();
                j->connectedBody = parent;
            }
            return rb;
        };
        auto* hipsBox = r.hips->AddComponent<BoxCollider>();
        hipsBox->SetSize({0.5f, 0.3f, 0.3f});
        Rigidbody* hips = part(r.hips, hipsBox, nullptr);
        auto* torsoCapsule = r.torso->AddComponent<CapsuleCollider>();
        torsoCapsule->SetRadius(0.2f);
        torsoCapsule->SetHeight(0.7f);
        // Half the height of 0.7, so the capsule stands on the torso's origin and reaches from 2.3
        // to 3.0, just below the head at 3.1.
        torsoCapsule->SetCenter({0, 0.35f, 0});
        Rigidbody* torso = part(r.torso, torsoCapsule, hips);
        auto* headSphere = r.head->AddComponent<SphereCollider>();
        headSphere->SetRadius(0.15f);
        headSphere->SetCenter({0, 0.15f, 0});
        part(r.head, headSphere, torso);
        return r;
    }
    // World positions, so a child's entry also changes when its parent moves or turns.
    static std::vector<glm::vec3> Pose(const Ragdoll& r) {
        return {r.hips->transform()->position(), r.torso->transform()->position(),
                r.head->transform()->position()};
    }
};

TEST_F(RagdollTest, KinematicPartsHoldThePoseAndFollowTheAnimation) {
    Ground();
    Ragdoll r = Build();
    std::vector<glm::vec3> pose = Pose(r);
    Steps(50);
    EXPECT_EQ(Pose(r), pose) << "animated parts do not fall";

    r.hips->transform()->SetPosition({1, 2, 0}); // the animation moves the character
    // Turning the torso also moves the head below it in the hierarchy, so after one step the
    // bodies must match transforms that were changed only through a parent.
    r.torso->transform()->SetLocalEulerAngles({0, 0, 30});
    Steps(1);
    for (Rigidbody* rb : r.bodies) {
        EXPECT_NEAR(glm::distance(rb->position(), rb->transform()->position()), 0, 1e-4f) << rb->name();
    }
}

TEST_F(RagdollTest, SwitchedOnThePartsFallTogetherAndSwitchedOffTheyHold) {
    Ground();
    Ragdoll r = Build();
    Steps(5);
    r.SetActive(true);
    Steps(150);
    std::vector<glm::vec3> fallen = Pose(r);
    EXPECT_LT(fallen[0].y, 1.0f) << "the hips fell";
    for (const glm::vec3& p : fallen) {
        // The ground's top is at -0.5; the extra 0.1 allows for slight sinking.
        EXPECT_GT(p.y, -0.6f) << "the ground holds every part";
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // The joints keep each part at its distance from its parent's joint.
    EXPECT_NEAR(glm::distance(fallen[0], fallen[1]), 0.3f, 0.05f);
    // Built at heights 2.3 and 3.1, hence 0.8; the hips and torso above were 0.3 apart in the same
    // way.
    EXPECT_NEAR(glm::distance(fallen[1], fallen[2]), 0.8f, 0.05f);

    r.SetActive(false);
    for (Rigidbody* rb : r.bodies) {
        EXPECT_EQ(rb->velocity(), glm::vec3(0));
    }
    Steps(50);
    std::vector<glm::vec3> held = Pose(r);
    // Frozen parts must stay where they fell and not return to the pose they were built in.
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_NEAR(glm::distance(held[i], fallen[i]), 0, 1e-4f) << "part " << i << " holds the fallen pose";
    }

    r.hips->transform()->SetPosition({0, 2, 0}); // back on its feet, then ragdoll again
    r.hips->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    r.torso->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    r.head->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Lets the still kinematic bodies take up the restored pose before they become dynamic;
    // otherwise they could start from the fallen one.
    Steps(1);
    r.SetActive(true);
    Steps(150);
    EXPECT_LT(r.hips->transform()->position().y, 1.0f);
    EXPECT_NEAR(glm::distance(r.torso->transform()->position(), r.head->transform()->position()), 0.8f,
                0.05f);
}

TEST_F(PhysicsWorld3DTest, ShapesTooSmallAreReported) {
    LogCapture log;
    GameObject* o = Make("flat", {0, 0, 0});
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->SetSize({1, 0, 1});
    // Checked before any step: the zero height is reported by the setter, with the object's and
    // the field's name.
    EXPECT_TRUE(log.HasError("on 'flat': field 'size'"));
    Steps(5);
    EXPECT_LT(o->transform()->position().y, 0) << "the body still falls without a shape";
}

} // namespace
