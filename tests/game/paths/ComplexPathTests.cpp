/*
 * Checks how a drawn path is shortened as something advances along it and lengthened at its front.
 * Both operations edit the original points and then rebuild the curve and the polyline from them,
 * so the tests compare the points first and the derived paths after. Remainders too short for a
 * curve carry their points alone.
 */
#include "game/paths/ComplexPath.h"
#include "game/paths/CurveLineSmoother.h"
#include "tests/game/paths/PathTestSupport.h"

namespace {

using paths_test::ExpectNear;

const std::vector<glm::vec3> kPoints{{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0}, {3, 0.5f, 0}, {4, 0, 0}};

// Each call builds a new path, so a test that changes its copy leaves the others alone. With no
// transform, local and world points coincide.
game::ComplexPath Path() {
    return game::CurveLineSmoother::GetBezierCurvePoints(kPoints, nullptr);
}

TEST(ComplexPath, RemainingPathKeepsThePointsAfterTheNearest) {
    struct Case {
        glm::vec3 at;
        size_t firstKept;
    };
    // Between the first and the second point, just past the second, and before the start.
    for (const Case c : {Case{{0.5f, 0.3f, 0}, 1}, Case{{1.2f, 0.5f, 0}, 2}, Case{{-3, 0, 0}, 1}}) {
        // A position before the start clamps to the first point, which then counts as passed: that
        // case keeps points from index 1 on, not 0.
        const game::ComplexPath rest = Path().GetRemainingPath(nullptr, c.at);
        const std::vector<glm::vec3> expected(kPoints.begin() + static_cast<long>(c.firstKept),
                                              kPoints.end());
        EXPECT_EQ(rest.OriginalPoints, expected) << c.at.x;
        ASSERT_TRUE(rest.Bezier && rest.Vertex);
        ExpectNear(rest.Vertex->localPoints().front(), expected.front());
        ExpectNear(rest.Vertex->localPoints().back(), kPoints.back());
    }
}

TEST(ComplexPath, ShortOrEmptyRemaindersHaveNoBezierOrVertexPath) {
    const game::ComplexPath two = Path().GetRemainingPath(nullptr, {2.8f, 0.5f, 0});
    EXPECT_EQ(two.OriginalPoints, (std::vector<glm::vec3>{kPoints[3], kPoints[4]}));
    EXPECT_FALSE(two.Bezier);
    EXPECT_FALSE(two.Vertex);

    // (9, 0, 0) is nearest to the very end, and no point lies after it.
    const game::ComplexPath none = Path().GetRemainingPath(nullptr, {9, 0, 0});
    EXPECT_TRUE(none.OriginalPoints.empty());
    EXPECT_FALSE(none.Vertex);

    // A path without a vertex path is measured along its points.
    game::ComplexPath raw;
    raw.OriginalPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // x = 0.4 lies between the first two points, so three remain, enough for the polyline that the
    // two-point remainder above goes without.
    const game::ComplexPath rest = raw.GetRemainingPath(nullptr, {0.4f, 1, 0});
    EXPECT_EQ(rest.OriginalPoints.size(), 3u);
    EXPECT_TRUE(rest.Vertex);
}

TEST(ComplexPath, AddPointToVertexPutsThePointFirstAndRebuilds) {
    game::ComplexPath path = Path();
    path.AddPointToVertex({-1, 1, 0});
    ASSERT_EQ(path.OriginalPoints.size(), kPoints.size() + 1);
    ExpectNear(path.OriginalPoints.front(), {-1, 1, 0});
    EXPECT_EQ(std::vector<glm::vec3>(path.OriginalPoints.begin() + 1, path.OriginalPoints.end()), kPoints);
    ASSERT_TRUE(path.Bezier && path.Vertex);
    // Five old points and the new one: the curve is laid through all six again, not merely
    // extended.
    EXPECT_EQ(path.Bezier->NumAnchors(), 6);
    ExpectNear(path.Vertex->localPoints().front(), {-1, 1, 0});
    ExpectNear(path.Vertex->localPoints().back(), kPoints.back());
}

} // namespace
