/*
 * Checks the two ways of turning drawn points into a line. One inserts points at a given spacing
 * between neighbours and keeps the input points; the other fits a curve and samples it into a
 * polyline, with the untouched input kept beside it.
 */
#include "game/paths/CurveLineSmoother.h"
#include "tests/game/paths/PathTestSupport.h"

#include <glm/geometric.hpp>

namespace {

using paths_test::ExpectNear;

TEST(CurveLineSmoother, SmoothLineCountsFloorOfDistanceOverSegmentSizeStepsPerStretch) {
    struct Case {
        std::vector<glm::vec3> input;
        float segmentSize;
        size_t points;
    };
    // A stretch of n steps gains n - 1 inner points, and the input points are counted once each. 1
    // / 0.15 is 6.67, so 6 steps and 2 + 5 points; 0.29 / 0.15 is 1.93, so one step and nothing in
    // between. In the three-point case the stretches take 4 and 2 steps.
    const std::vector<Case> cases{
        {{}, 0.15f, 0},
        {{{1, 2, 3}}, 0.15f, 1},
        {{{0, 0, 0}, {1, 0, 0}}, 0.15f, 7},     // 6 steps: 5 inner points
        {{{0, 0, 0}, {0.29f, 0, 0}}, 0.15f, 2}, // 1 step: shorter than two segment sizes
        {{{0, 0, 0}, {0, 0.31f, 0}}, 0.15f, 3}, // 2 steps
        {{{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}}, 0.25f, 3 + 3 + 1},
        {{{0, 0, 0}, {1, 0, 0}}, 0.0f, 2}, // no usable segment size: nothing interpolated
        {{{0, 0, 0}, {1, 0, 0}}, -1.0f, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::CurveLineSmoother::SmoothLine(c.input, c.segmentSize).size(), c.points)
            << c.input.size() << " points, segment " << c.segmentSize;
    }
}

TEST(CurveLineSmoother, TwoPointsAreDrawnThroughEvenlySpacedPointsOnTheSegment) {
    const std::vector<glm::vec3> input{{0, 0, -1}, {0.6f, 0.8f, -1}}; // length 1
    const auto out = game::CurveLineSmoother::SmoothLine(input, 0.15f);
    ASSERT_EQ(out.size(), 7u);
    for (size_t i = 0; i < out.size(); ++i) {
        ExpectNear(out[i], input[0] + (input[1] - input[0]) * (static_cast<float>(i) / 6.0f));
    }
}

TEST(CurveLineSmoother, SmoothLineKeepsTheInputPointsAndCurvesBetweenThem) {
    const std::vector<glm::vec3> input{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    const auto out = game::CurveLineSmoother::SmoothLine(input, 0.2f);
    // The stretches are 1 and about 1.41 long, so 5 and 7 steps with 4 and 6 inner points. That
    // puts the input points at indices 0, 5 and 12.
    ASSERT_EQ(out.size(), 3u + 4u + 6u);
    ExpectNear(out[0], input[0]);
    ExpectNear(out[5], input[1]);
    ExpectNear(out[12], input[2]);
    // The middle key's slope is the mean of its neighbours' (y: 0 and 1), so the first stretch
    // dips below 0 before it (a one-sided slope of 0 at the start, 0.5 at the middle key).
    float lowest = 0;
    for (size_t i = 1; i < 5; ++i)
        lowest = std::min(lowest, out[i].y);
    // A cubic from 0 back to 0 with those end slopes reaches about -0.07, so the bound lies well
    // clear of rounding.
    EXPECT_LT(lowest, -0.01f);
}

TEST(CurveLineSmoother, BezierCurvePointsRunFromFirstToLastOnTheDrawingPlane) {
    const std::vector<glm::vec3> input{{0, 0, -2}, {1, 1, -2}, {2, 0, -2}, {3, 1, -2}};
    const game::ComplexPath path = game::CurveLineSmoother::GetBezierCurvePoints(input, nullptr);
    ASSERT_TRUE(path.Bezier && path.Vertex);
    EXPECT_EQ(path.OriginalPoints, input);
    // The input lies at z = -2, but the curve is built flat: its vertices have z = 0 while
    // OriginalPoints keeps the depth.
    const auto& local = path.Vertex->localPoints();
    ExpectNear(local.front(), {0, 0, 0});
    ExpectNear(local.back(), {3, 1, 0});
    for (const auto& p : input)
        EXPECT_LT(paths_test::DistanceToPolyline(local, {p.x, p.y, 0}), 0.05f);
    for (size_t i = 1; i + 1 < local.size(); ++i) {
        EXPECT_GE(glm::distance(local[i - 1], local[i]), game::CurveLineSmoother::MinVertexDistance - 1e-4f);
    }
}

} // namespace
