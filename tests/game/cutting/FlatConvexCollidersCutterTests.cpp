/*
 * Checks how a straight cut divides a list of colliders into polygon pieces. Cut takes the line's
 * two ends and the colliders and returns two lists, below and above the line for the left-to-right
 * cuts used here, with entries in the order the colliders were given. Each piece carries its
 * collider's settings along with its paths. A line that only touches a shape counts as no cut, and
 * a path it would cross more than twice raises an error.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include "game/cutting/FlatConvexCollidersCutter.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <stdexcept>
#include <vector>

namespace {

using game::FlatConvexCollidersCutter;

class FlatConvexCollidersCutterTest : public MechanicsFixture {};

float MinY(const std::vector<glm::vec2>& path) {
    // at(0) throws on an empty path, so a piece without points fails the test here.
    float y = path.at(0).y;
    for (glm::vec2 p : path)
        y = std::min(y, p.y);
    return y;
}
float MaxY(const std::vector<glm::vec2>& path) {
    float y = path.at(0).y;
    for (glm::vec2 p : path)
        y = std::max(y, p.y);
    return y;
}

TEST_F(FlatConvexCollidersCutterTest, EveryColliderGivesOnePiecePerSideWithItsSettings) {
    auto* object = Make("Crate");
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetOffset({0, 1}); // spans y 0..2 in the object's space
    box->SetIsTrigger(true);
    box->SetSharedMaterial({0.9f, 0.3f});
    auto* circle = object->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.5f);
    std::vector<engine::Collider2D*> colliders{box, circle};

    // The line crosses both shapes: the box spans y 0 to 2 and the circle -0.5 to 0.5.
    auto result = FlatConvexCollidersCutter::Cut({-5, 0.4f}, {5, 0.4f}, colliders);
    ASSERT_EQ(result.firstSideColliderRepresentations.size(), 2u);
    ASSERT_EQ(result.secondSideColliderRepresentations.size(), 2u);
    EXPECT_FALSE(result.DidNotCut());

    // The box's paths stay in its own space: the cut at object y 0.4 is at box y -0.6.
    const auto& boxBelow = result.firstSideColliderRepresentations[0];
    ASSERT_EQ(boxBelow.paths.size(), 1u);
    // The offset is kept apart from the path. Adding its y of 1 to -1 and -0.6 gives 0 and 0.4,
    // the lower part of the box in the object's space.
    EXPECT_NEAR(MinY(boxBelow.paths[0]), -1, 1e-5f);
    EXPECT_NEAR(MaxY(boxBelow.paths[0]), -0.6f, 1e-5f);
    EXPECT_EQ(boxBelow.offset, glm::vec2(0, 1));
    EXPECT_TRUE(boxBelow.isTrigger);
    EXPECT_EQ(boxBelow.sharedMaterial, (engine::PhysicsMaterial2D{0.9f, 0.3f}));
    EXPECT_TRUE(boxBelow.enabled);

    // The circle (radius 0.5 round the origin) becomes a polygon; its cap above the cut is a piece.
    const auto& circleAbove = result.secondSideColliderRepresentations[1];
    EXPECT_FALSE(circleAbove.isTrigger);
    EXPECT_NEAR(MinY(circleAbove.paths[0]), 0.4f, 1e-5f);
    // Reaching 0.5 this closely takes a polygon corner practically at the circle's top.
    EXPECT_NEAR(MaxY(circleAbove.paths[0]), 0.5f, 1e-5f);
}

TEST_F(FlatConvexCollidersCutterTest, MissGrazeOrNoColliderCutsNothing) {
    auto* polygon = Make("Plank")->AddComponent<engine::PolygonCollider2D>();
    polygon->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    std::vector<engine::Collider2D*> colliders{polygon};
    struct Case {
        glm::vec2 start, end;
        const char* what;
    } cases[] = {
        {{-3, 2}, {3, 2}, "above"},
        {{-1, 1}, {0, 2}, "through the corner (-1, 1) only"},
        {{-3, 1}, {3, 1}, "along the top edge"},
    };
    // The corner case follows y = x + 2, which meets the square at (-1, 1) and nowhere else.
    for (const Case& c : cases) {
        EXPECT_TRUE(FlatConvexCollidersCutter::Cut(c.start, c.end, colliders).DidNotCut()) << c.what;
    }
    // This line would halve the plank, but the empty list leaves nothing to cut.
    EXPECT_TRUE(FlatConvexCollidersCutter::Cut({-3, 0}, {3, 0}, {}).DidNotCut());
}

TEST_F(FlatConvexCollidersCutterTest, NonConvexPathThrows) {
    auto* polygon = Make("Cup")->AddComponent<engine::PolygonCollider2D>();
    // At y 1 the line passes through both walls of the cup, at x -2, -1, 1 and 2, which would
    // leave more than two pieces.
    polygon->SetPoints({{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}});
    std::vector<engine::Collider2D*> colliders{polygon};
    EXPECT_THROW(FlatConvexCollidersCutter::Cut({-3, 1}, {3, 1}, colliders), std::runtime_error);
}

} // namespace
