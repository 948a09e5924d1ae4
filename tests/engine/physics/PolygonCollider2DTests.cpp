/*
 * Checks that polygon colliders cover the outline they are given, notches included. The fixture
 * tests set paths on a collider in a simulated world and judge the result through point queries, a
 * dropped ball and the log. The plain tests hand paths straight to PolygonDecomposition, which
 * splits an outline into convex pieces small enough for Box2D, and check the pieces themselves.
 */
#include "engine/core/LogCapture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "PhysicsTestWorld.h"
#include "physics/PolygonDecomposition.h"

#include <box2d/box2d.h>

#include <cmath>

using namespace engine;
using engine::testing::PhysicsTestWorld;

namespace {

using Path = std::vector<glm::vec2>;

// A cup: 4 wide, 3 high, walls 1 thick, open at the top.
const Path kCup{{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}};

class PolygonCollider2DTest : public PhysicsTestWorld {};

TEST_F(PolygonCollider2DTest, ConcavePathCoversItsShapeAndNotItsNotch) {
    GameObject* o = Make("cup", {0, 0});
    auto* cup = o->AddComponent<PolygonCollider2D>();
    cup->SetPath(0, kCup);
    EXPECT_TRUE(cup->OverlapPoint({-1.5f, 2.5f}));
    EXPECT_TRUE(cup->OverlapPoint({1.5f, 2.5f}));
    EXPECT_TRUE(cup->OverlapPoint({0, 0.5f}));
    // Both points lie inside the convex hull of the cup but above its floor, whose top is at y =
    // 1, so a collider that closed the notch would fail here.
    EXPECT_FALSE(cup->OverlapPoint({0, 2})) << "the inside of the cup is empty";
    EXPECT_FALSE(cup->OverlapPoint({0, 1.2f}));
}

TEST_F(PolygonCollider2DTest, BallDroppedIntoTheCupRestsOnItsFloor) {
    GameObject* o = Make("cup", {0, 0});
    o->AddComponent<PolygonCollider2D>()->SetPath(0, kCup);
    GameObject* ball = Make("ball", {0, 5});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    Steps(150);
    // The floor's top is at y = 1 and the ball's radius is 0.4, so its centre settles at 1.4. On a
    // filled notch it would stop at 3.4 instead.
    EXPECT_NEAR(rb->position().y, 1.4f, 0.05f);
    EXPECT_NEAR(rb->position().x, 0, 0.05f);
}

TEST_F(PolygonCollider2DTest, EveryPathTakesPart) {
    GameObject* o = Make("pair", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Setting index 2 grows the list to three paths: 4 points, none and 3 give the total of 7.
    poly->SetPath(2, {{5, 0}, {6, 0}, {5.5f, 1}});
    EXPECT_EQ(poly->pathCount(), 3);
    EXPECT_TRUE(poly->GetPath(1).empty()) << "a path skipped over stays empty and is not an error";
    EXPECT_EQ(poly->GetTotalPointCount(), 7);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({5.5f, 0.3f}));
    EXPECT_FALSE(poly->OverlapPoint({3, 0.5f}));
    poly->SetPathCount(1);
    EXPECT_FALSE(poly->OverlapPoint({5.5f, 0.3f}));
    EXPECT_TRUE(poly->GetPath(7).empty());
}

TEST_F(PolygonCollider2DTest, SelfCrossingPathIsReportedAndLeftOut) {
    LogCapture log;
    GameObject* o = Make("bow", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}});
    EXPECT_TRUE(log.HasError("on 'bow': path 0 of field 'paths' crosses itself"));
    EXPECT_FALSE(poly->OverlapPoint({1, 0.2f}));
    EXPECT_TRUE(poly->OverlapPoint({5.8f, 0.2f})) << "the good path still counts";
}

// Shoelace sum: positive for a counter-clockwise path, negative for a clockwise one. The modulo
// joins the last point to the first; the unit square gives the terms 0, 1, 1, 0, so 2 / 2 = 1.
double Area(const Path& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % p.size()];
        twice += double(a.x) * b.y - double(a.y) * b.x;
    }
    return twice / 2;
}

Path Star(int tips, float outer, float inner) {
    Path p;
    for (int i = 0; i < 2 * tips; ++i) {
        float r = i % 2 ? inner : outer;
        float a = 3.14159265f * i / tips;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

Path Circle(int points, float radius) {
    Path p;
    for (int i = 0; i < points; ++i) {
        float a = 6.2831853f * i / points;
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

Path Reversed(Path p) {
    std::reverse(p.begin(), p.end());
    return p;
}

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverThePath) {
    struct Case {
        const char* label;
        Path path;
    };
    const Case cases[] = {
        {"cup", kCup},
        {"clockwise cup", Reversed(kCup)},
        {"star", Star(5, 2, 0.8f)},
        {"convex 24-gon", Circle(24, 1.5f)},
        {"square with a repeated and a collinear point", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<Path> pieces;
        ASSERT_TRUE(PolygonDecomposition::Decompose(c.path, b2_maxPolygonVertices, pieces)) << c.label;
        double total = 0;
        for (const Path& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.label;
            EXPECT_LE(piece.size(), static_cast<size_t>(b2_maxPolygonVertices)) << c.label;
            EXPECT_TRUE(PolygonDecomposition::IsConvex(piece)) << c.label;
            EXPECT_GT(Area(piece), 0) << c.label << ": counter-clockwise";
            total += Area(piece);
        }
        // An overlap or a gap between pieces would change the sum, which is 8 for the cup: 4 x 3
        // less the 2 x 2 notch. The absolute value is there for the clockwise cup, whose own area
        // is negative.
        EXPECT_NEAR(total, std::abs(Area(c.path)), 1e-4) << c.label;
    }
}

TEST(PolygonDecomposition, MergesTrianglesBackIntoFewPieces) {
    std::vector<Path> cup, square;
    PolygonDecomposition::Decompose(kCup, b2_maxPolygonVertices, cup);
    PolygonDecomposition::Decompose({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, b2_maxPolygonVertices, square);
    // Eight corners make six triangles, so without merging the cup would give 6 pieces and the
    // square 2. Three are enough for the cup: a floor and two walls.
    EXPECT_LE(cup.size(), 3u);
    EXPECT_EQ(square.size(), 1u);
}

TEST(PolygonDecomposition, RejectsPathsWithoutArea) {
    // Nothing to fill: no points, two points, three on a line, a triangle of area 5e-7, and a
    // crossing path whose two halves cancel to a signed area of 0.
    const Path cases[] = {{},
                          {{0, 0}, {1, 1}},
                          {{0, 0}, {1, 0}, {2, 0}},
                          {{0, 0}, {0.001f, 0}, {0, 0.001f}},
                          {{0, 0}, {2, 2}, {2, 0}, {0, 2}}};
    for (const Path& path : cases) {
        std::vector<Path> pieces;
        EXPECT_FALSE(PolygonDecomposition::Decompose(path, b2_maxPolygonVertices, pieces));
        EXPECT_TRUE(pieces.empty());
    }
}

} // namespace
