/*
 * Pins down what the static Physics2D queries report: which colliders, in what order and with what
 * hit data. Tests place a few colliders by hand and query them without running a frame; results
 * are compared as lists of names, which shows content and order at once. Only the layer pair test
 * steps the simulation. Query settings and ignored layer pairs are static state, so the fixture
 * resets them before and after its tests, and the last test, which has no fixture, relies on that.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "PhysicsTestWorld.h"

using namespace engine;
using engine::testing::PhysicsTestWorld;

namespace {

class Physics2DTest : public PhysicsTestWorld {
protected:
    // The tests count on a new box being 1 by 1 and centred on its object: placed at x = 2 it
    // spans 1.5 to 2.5.
    BoxCollider2D* Box(const std::string& name, glm::vec2 at, int layer = 0) {
        GameObject* o = Make(name, at);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider2D>();
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) {
            names.push_back(h.collider->name());
        }
        return names;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> names;
        for (auto* c : colliders) {
            names.push_back(c->name());
        }
        return names;
    }
};

using List = std::vector<std::string>;

TEST_F(Physics2DTest, LinecastAllReturnsEveryColliderNearestFirst) {
    // Created far to near, so that creation order (and the broadphase's) is the reverse of distance.
    Box("far", {6, 0});
    Box("middle", {4, 0});
    Box("near", {2, 0});
    std::vector<RaycastHit2D> hits = Physics2D::LinecastAll({0, 0}, {8, 0});
    ASSERT_EQ(Names(hits), (List{"near", "middle", "far"}));
    // Distances run to the near face, not the centre: 2 - 0.5 = 1.5. The fraction is that distance
    // over the segment's length, so the far box at 6 gives 5.5 / 8.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[2].fraction, 5.5f / 8, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);

    // The same segment walked backwards must reverse the list, so the order depends on the start
    // point and not on storage.
    EXPECT_EQ(Names(Physics2D::LinecastAll({8, 0}, {0, 0})), (List{"far", "middle", "near"}));
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {8, 0}).collider->name(), "near");
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {3, 0})), (List{"near"}))
        << "the segment ends before the others";
    EXPECT_FALSE(Physics2D::Linecast({0, 2}, {8, 2})) << "a segment that misses everything";
}

TEST_F(Physics2DTest, CastsStartingInsideAColliderReportItFirst) {
    Box("under the finger", {0, 0});
    Box("beyond", {3, 0});
    std::vector<RaycastHit2D> hits = Physics2D::LinecastAll({0.2f, 0}, {5, 0});
    ASSERT_EQ(Names(hits), (List{"under the finger", "beyond"}));
    // The start lies inside the first box (-0.5 to 0.5), so there is no face to enter through. The
    // hit is then the start point itself at fraction 0, with a normal facing back against the
    // cast.
    EXPECT_EQ(hits[0].fraction, 0);
    EXPECT_EQ(hits[0].point, glm::vec2(0.2f, 0));
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5f);

    // Changes static state that outlives this world; the fixture's destructor restores it.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Names(Physics2D::LinecastAll({0.2f, 0}, {5, 0})), (List{"beyond"}));
}

TEST_F(Physics2DTest, ConcaveColliderIsReportedOnceAtItsNearestPiece) {
    GameObject* o = Make("comb", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    // Teeth pointing up at x = 1, 3 and 5; the segment crosses all three.
    poly->SetPath(0, {{0, 0},
                      {6, 0},
                      {6, 2},
                      {5.5f, 2},
                      {5.5f, 1},
                      {3.5f, 1},
                      {3.5f, 2},
                      {2.5f, 2},
                      {2.5f, 1},
                      {1.5f, 1},
                      {1.5f, 2},
                      {0.5f, 2},
                      {0.5f, 1},
                      {0, 1}});
    // At y = 1.5 the segment enters the teeth at x = 0.5, 2.5 and 4.5. One hit must remain, and it
    // must be the one at 0.5, whichever piece is tested first.
    std::vector<RaycastHit2D> hits = Physics2D::LinecastAll({-1, 1.5f}, {7, 1.5f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 0.5f, 1e-3f);
}

TEST_F(Physics2DTest, RaycastGoesAlongTheDirectionForTheDistance) {
    Box("target", {0, 5});
    // The target's lower face is at y = 4.5, so a reach of 4 falls short and 5 arrives. The
    // direction {0, 3} below is not of unit length, yet the distance is still measured in world
    // units.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 4));
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 3}, 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 1})) << "no distance: as far as a level goes";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction hits nothing";
}

TEST_F(Physics2DTest, LayerMasksFilterQueries) {
    Box("default", {2, 0}, 0);
    Box("cuttable", {4, 0}, 8);
    Box("ui", {6, 0}, 5);
    // A mask has one bit per layer: layer 8 passes when bit 8 is set, and masks for several layers
    // are joined with |.
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {8, 0}, 1 << 8)), (List{"cuttable"}));
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {8, 0}, (1 << 8) | (1 << 5))), (List{"cuttable", "ui"}));
    EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {8, 0}, 1 << 3).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, 1 << 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, 1 << 8)->name(), "cuttable");
    // The circle reaches from 2.4 to 3.6 and so touches both the default box (up to 2.5) and the
    // cuttable one (from 3.5); the mask alone decides the answer.
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.6f, 1 << 0)->name(), "default");
}

TEST_F(Physics2DTest, QueriesSkipTriggersWhenAsked) {
    Box("solid", {2, 0});
    Box("zone", {4, 0})->SetIsTrigger(true);
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {8, 0})), (List{"solid", "zone"}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {8, 0})), (List{"solid"}));
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
}

TEST_F(Physics2DTest, OverlapPointListsTopmostFirst) {
    Box("back", {0, 0})->transform()->SetPosition({0, 0, 5});
    Box("front", {0.3f, 0})->transform()->SetPosition({0.3f, 0, -5});
    Box("middle old", {-0.3f, 0});
    Box("middle new", {0, 0.3f});
    // All four boxes contain the point. A smaller z is nearer the top, so -5 leads and 5 comes
    // last; at equal z the collider created later wins.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0.2f})),
              (List{"front", "middle new", "middle old", "back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.2f})->name(), "front");
    EXPECT_TRUE(Physics2D::OverlapPointAll({20, 20}).empty());
}

TEST_F(Physics2DTest, OverlapCircleFindsShapesItTouches) {
    GameObject* o = Make("ring", {0, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(1);
    Box("box", {3, 0});
    // From x = 2 the ring's edge is 1.0 away and the box's face 0.5, so a radius of 1.1 touches
    // both and 0.4 neither. Both are at z = 0, so the newer box is listed first.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 0}, 1.1f)), (List{"box", "ring"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 0}, 0.4f)), List{});
}

TEST_F(Physics2DTest, ShapesFollowTheTransformsScaleRotationAndOffset) {
    BoxCollider2D* box = Box("plank", {0, 0});
    box->SetSize({2, 0.2f});
    EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(box->OverlapPoint({0, 0.9f}));
    // The plank's half length of 1 now lies along y, so the two answers above swap.
    box->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(box->OverlapPoint({0, 0.9f}));
    box->transform()->SetLocalScale({2, 1, 1});
    EXPECT_TRUE(box->OverlapPoint({0, 1.8f}));
    // The offset is in local units: 0.5 along the plank, doubled by the scale and turned onto y,
    // moves the centre to y = 1. With a half length of 2 the plank spans -1 to 3.
    box->SetOffset({0.5f, 0});
    EXPECT_TRUE(box->OverlapPoint({0, 2.8f})) << "the offset turns and scales with the object";
    // The negative scale flips the centre to y = -1, so the span becomes -3 to 1.
    box->transform()->SetLocalScale({-2, 1, 1});
    EXPECT_TRUE(box->OverlapPoint({0, -2.8f})) << "a mirrored object mirrors its shape";
    box->transform()->SetLocalScale({1, 1, 1});
    // Half a turn about y carries the offset to x = -0.5; at scale 1 the plank spans -1.5 to 0.5.
    box->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(box->OverlapPoint({-1.3f, 0})) << "turned about y, the object shows its mirror image";
    EXPECT_FALSE(box->OverlapPoint({1.3f, 0}));
}

TEST_F(Physics2DTest, IgnoredLayerPairsMakeNoContacts) {
    GameObject* ground = Make("ground", {0, 0});
    ground->SetLayer(9);
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    GameObject* ball = Make("ball", {0, 2});
    ball->SetLayer(8);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(40);
    EXPECT_LT(rb->position().y, 0) << "the ball fell through";

    Physics2D::IgnoreLayerCollision(8, 9, false);
    // The fall left the ball with speed, so both position and velocity are put back before the
    // second drop.
    rb->SetPosition({0, 2});
    rb->SetVelocity({0, 0});
    Steps(80);
    // The ground's top at 0.5 plus the ball's radius of 0.5.
    EXPECT_NEAR(rb->position().y, 1, 0.05f) << "the ball rests on the ground";

    // The ball is already resting here, so the change must break an existing contact and not just
    // prevent a new one.
    ball->SetLayer(7);
    Physics2D::IgnoreLayerCollision(7, 9);
    Steps(40);
    EXPECT_LT(rb->position().y, 0) << "a layer change at run time is seen";
}

// Uses plain TEST because the fixture would already hold a physics world. No frame is run and no
// system is added, so constructing PhysicsWorld2D must be enough to take in the collider.
TEST(Physics2D, QueriesWithoutAPhysicsWorldFindNothing) {
    World world;
    GameObject::Create("box")->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::LinecastAll({-2, 0}, {2, 0}).empty());
    PhysicsWorld2D physics;
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "a new physics world adopts the live collider";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->name(), "box");
}

} // namespace
