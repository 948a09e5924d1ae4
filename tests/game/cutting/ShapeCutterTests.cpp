/*
 * Checks the plain geometry beneath the cutting: splitting a polygon's points by a line. The
 * swipe's two ends become an endless line y = a x + b. Points below it go to the first side and
 * the others to the second, and both sides receive the points where the line crosses an edge. More
 * than two crossings raise an error. No scene is needed, so the tests use no fixture.
 */
#include "game/cutting/ShapeCutter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using game::ShapeCutter;
using Points = std::vector<glm::vec2>;

const Points kSquare = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

void ExpectPoints(const Points& got, const Points& expected, float tolerance = 1e-5f) {
    // Stops on a size mismatch, since the loop indexes both lists. Points are compared in order,
    // so a rotated list fails too.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

TEST(ShapeCutter, SquareCutAcrossTheMiddleGivesBothSidesInOrder) {
    auto result = ShapeCutter::CutShapeIntoTwo({-2, 0}, {2, 0}, kSquare);
    // Both lists start at (-1, 0), the crossing on the closing edge from the last corner back to
    // the first, and keep the square's counterclockwise order.
    ExpectPoints(result.firstSidePoints, {{-1, 0}, {-1, -1}, {1, -1}, {1, 0}});
    ExpectPoints(result.secondSidePoints, {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}});
}

TEST(ShapeCutter, LineMissingTheShapeLeavesOneSideEmpty) {
    struct Case {
        glm::vec2 start, end;
        bool firstEmpty;
    } cases[] = {
        {{-2, 3}, {2, 3}, false},  // above: everything is below
        {{-2, -3}, {2, -4}, true}, // below, slanted
        {{5, -2}, {5, 2}, true},   // vertical, to the right: the square is on the steep line's upper side
    };
    // For the vertical case the slope is 4 / 0.01 = 400 through (5, 0), so y = 400 x - 2000. At x
    // 1 the line is at -1600, far below the square.
    for (const Case& c : cases) {
        auto result = ShapeCutter::CutShapeIntoTwo(c.start, c.end, kSquare);
        const Points& empty = c.firstEmpty ? result.firstSidePoints : result.secondSidePoints;
        const Points& full = c.firstEmpty ? result.secondSidePoints : result.firstSidePoints;
        EXPECT_TRUE(empty.empty()) << c.start.x << "," << c.start.y;
        EXPECT_GE(full.size(), 4u) << c.start.x << "," << c.start.y;
    }
}

TEST(ShapeCutter, InfiniteLineOfHorizontalVerticalAndSlantedSwipes) {
    struct Case {
        glm::vec2 start, end;
        float a, b;
    } cases[] = {
        {{-3, 0.5f}, {4, 0.5f}, 0, 0.5f}, // horizontal: y = start.y
        {{1, 0}, {1, 2}, 200, -199},      // vertical: slope dy / 0.01 through the midpoint (1, 1)
        {{0, 1}, {2, 5}, 2, 1},
    };
    for (const Case& c : cases) {
        ShapeCutter::InfiniteLine line(c.start, c.end);
        EXPECT_FLOAT_EQ(line.a, c.a);
        EXPECT_NEAR(line.b, c.b, 1e-3f);
    }
    ShapeCutter::InfiniteLine line({0, 0}, {1, 1});
    EXPECT_TRUE(line.IsPointBelow({1, 0}));
    EXPECT_FALSE(line.IsPointBelow({0, 0})); // on the line is not below
    // On y = x, (1, 0) is below and (0, 1) above, so the segment crosses. (1, 0) and (2, 0) are
    // both below.
    EXPECT_TRUE(line.DoesSegmentCross({1, 0}, {0, 1}));
    EXPECT_FALSE(line.DoesSegmentCross({1, 0}, {2, 0}));
}

TEST(ShapeCutter, VerticalSwipeSplitsTheSquareLeftAndRight) {
    auto result = ShapeCutter::CutShapeIntoTwo({0.5f, -3}, {0.5f, 3}, kSquare);
    // y = 600 x - 300: the steep line's lower side is its right, and it leans by 1/600 per unit.
    const float bottom = 299.0f / 600, top = 301.0f / 600;
    // The closing edge is not crossed here, so the second list starts at the square's first corner
    // and the first list at the crossing on the bottom edge.
    ExpectPoints(result.firstSidePoints, {{bottom, -1}, {1, -1}, {1, 1}, {top, 1}}, 1e-4f);
    ExpectPoints(result.secondSidePoints, {{-1, -1}, {bottom, -1}, {top, 1}, {-1, 1}}, 1e-4f);
}

TEST(ShapeCutter, LineCrossingANonConvexShapeMoreThanTwiceThrows) {
    const Points u = {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}};
    try {
        // At y 1 the line meets the edges at x -2, -1, 1 and 2: four crossings where two are
        // allowed.
        ShapeCutter::CutShapeIntoTwo({-3, 1}, {3, 1}, u);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "SpriteCutter cannot cut through non-convex shapes! Adjust your colliders shapes to be convex!");
    }
    // The same shape cut below its notch crosses only twice.
    auto result = ShapeCutter::CutShapeIntoTwo({-3, -0.5f}, {3, -0.5f}, u);
    // Two bottom corners and two crossings. The shape is still non-convex, so it is the number of
    // crossings that decides.
    EXPECT_EQ(result.firstSidePoints.size(), 4u);
}

} // namespace
