/*
 * Checks the two ways physics components come into being other than by AddComponent: from scene
 * text and by copying a live object. Both tests read the fields back first and then query or step
 * the world, so that a value which was stored but never reached the simulation is noticed as well.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "PhysicsTestWorld.h"

using namespace engine;
using engine::testing::PhysicsTestWorld;

namespace {

class PhysicsComponentsTest : public PhysicsTestWorld {
protected:
    // Runs before the loader is used, since scene text names components by type string. It runs
    // for each test, so registering again in the same process has to work.
    void SetUp() override { RegisterPhysicsComponents(); }
};

constexpr const char* kScene = R"({ "objects": [
  { "name": "Crate", "layer": 8, "transform": { "position": [1, 2, 0] },
    "components": [
      { "type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "freezeRotation": true },
      { "type": "PolygonCollider2D", "isTrigger": true, "offset": [0.5, 0],
        "sharedMaterial": { "friction": 0.1, "bounciness": 0.8 },
        "paths": [ [[-1, -1], [1, -1], [1, 1], [-1, 1]], [[3, 0], [4, 0], [3.5, 1]] ] },
      { "type": "CircleCollider2D", "radius": 0.25, "enabled": false }
    ] }
] })";

TEST_F(PhysicsComponentsTest, SceneDataSetsEveryField) {
    LogCapture log;
    SceneLoader::Result loaded = SceneLoader::LoadText(kScene, "crate.json");
    ASSERT_TRUE(loaded.parsed);
    // The first logged error is put in the failure message; the empty check keeps front() off an
    // empty list.
    EXPECT_EQ(loaded.problems, 0) << (log.Errors().empty() ? "" : log.Errors().front());
    // The root is moved into the active scene, so loaded.roots must not be used for it afterwards.
    GameObject* crate = world.ActiveScene().AddRoot(std::move(loaded.roots.at(0)));

    auto* rb = crate->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* poly = crate->GetComponent<PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(poly->isTrigger());
    EXPECT_EQ(poly->offset(), glm::vec2(0.5f, 0));
    // 0.1 and 0.8 have no exact binary form, so these are compared with a tolerance, unlike 3 and
    // 0.5 above.
    EXPECT_FLOAT_EQ(poly->sharedMaterial().friction, 0.1f);
    EXPECT_FLOAT_EQ(poly->sharedMaterial().bounciness, 0.8f);
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_EQ(poly->GetPath(1).size(), 3u);
    EXPECT_EQ(poly->attachedRigidbody(), rb);
    auto* circle = crate->GetComponent<CircleCollider2D>();
    EXPECT_FALSE(circle->enabled());
    EXPECT_FALSE(circle->IsSimulated());

    // With the object at (1, 2) and the offset 0.5, the square spans x 0.5 to 2.5 and y 1 to 3.
    // Without the offset it would end at x = 2 and the point would miss.
    EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 2.9f}, 1 << 8), poly) << "first path, shifted by the offset";
    // The triangle lands on (4.5, 2), (5.5, 2) and (5, 3), which encloses the point.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2.3f}, 1 << 8), poly) << "second path";
    Steps(10);
    EXPECT_EQ(rb->position(), glm::vec2(1, 2)) << "kinematic: no fall";
}

TEST_F(PhysicsComponentsTest, InstantiatedCopyIsItsOwnBody) {
    GameObject* original = Make("ball", {0, 0});
    auto* rb = original->AddComponent<Rigidbody2D>();
    // Without gravity the original has no reason to move, so its position can be compared exactly
    // after the steps.
    rb->SetGravityScale(0);
    original->AddComponent<CircleCollider2D>()->SetRadius(0.3f);

    GameObject* copy = Instantiate(*original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* copyBody = copy->GetComponent<Rigidbody2D>();
    auto* copyCircle = copy->GetComponent<CircleCollider2D>();
    EXPECT_NE(copyBody, rb);
    EXPECT_EQ(copyBody->gravityScale(), 0);
    EXPECT_EQ(copyCircle->radius(), 0.3f);
    // The copied collider must belong to the copied body; a link left to the original would make
    // the impulse below move the wrong shape.
    EXPECT_EQ(copyCircle->attachedRigidbody(), copyBody);
    copyBody->AddForce({1, 0}, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_EQ(rb->position(), glm::vec2(0, 0));
    EXPECT_GT(copyBody->position().x, 5.1f);
    // Queried at the moved position, which shows that the shape travelled with its body.
    EXPECT_EQ(Physics2D::OverlapPoint(copyBody->position()), copyCircle);
}

} // namespace
