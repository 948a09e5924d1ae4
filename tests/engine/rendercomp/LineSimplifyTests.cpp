/*
 * Checks line simplification in two ways. A table of small point lists states exactly which
 * indices must survive, covering the limits of the tolerance and of the input size. A separate
 * test simplifies a dense circle and measures the result, so it holds for whichever points are
 * kept.
 */
#include "engine/render/LineSimplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using Points = std::vector<glm::vec3>;

struct SimplifyCase {
    const char* what;
    Points points;
    float tolerance;
    // Indices into points, in ascending order, not the points themselves.
    std::vector<size_t> kept;
};

class LineSimplifyCases : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(LineSimplifyCases, KeepsTheExpectedPoints) {
    const SimplifyCase& c = GetParam();
    EXPECT_EQ(LineSimplify::SimplifyIndices(c.points, c.tolerance), c.kept) << c.what;
}

// A point survives when it lies farther from the simplified line than the tolerance. In "corner
// kept", (2, 0) is about 1.41 from the chord (0, 0) to (2, 2), well over 0.5. A distance of
// exactly 1 at tolerance 1 is dropped, while 1.5 is kept. In the closed loop both ends coincide,
// so (4, 4) is measured from a single point.
INSTANTIATE_TEST_SUITE_P(
    LineSimplify, LineSimplifyCases,
    ::testing::Values(
        SimplifyCase{"collinear points removed", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.0f, {0, 3}},
        SimplifyCase{"corner kept", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, 0.5f, {0, 2, 4}},
        SimplifyCase{
            "small wiggle dropped", {{0, 0, 0}, {1, 0.4f, 0}, {2, -0.4f, 0}, {3, 0, 0}}, 1.0f, {0, 3}},
        SimplifyCase{"wiggle beyond tolerance kept", {{0, 0, 0}, {1, 1.5f, 0}, {2, 0, 0}}, 1.0f, {0, 1, 2}},
        SimplifyCase{"distance equal to tolerance dropped", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f, {0, 2}},
        SimplifyCase{"two points stay", {{0, 0, 0}, {5, 5, 0}}, 10.0f, {0, 1}},
        SimplifyCase{"one point stays", {{1, 2, 3}}, 1.0f, {0}}, SimplifyCase{"no points", {}, 1.0f, {}},
        SimplifyCase{"closed loop keeps its corners",
                     {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}},
                     0.5f,
                     {0, 1, 2, 3}},
        SimplifyCase{"depth counts", {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}}, 1.0f, {0, 1, 2}},
        SimplifyCase{"negative tolerance acts as 0", {{0, 0, 0}, {1, 0, 0}, {2, 0.1f, 0}}, -3.0f, {0, 1, 2}},
        SimplifyCase{"NaN tolerance acts as 0",
                     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                     std::numeric_limits<float>::quiet_NaN(),
                     {0, 2}}));

TEST(LineSimplify, SimplifiedLineStaysWithinToleranceOfTheOriginal) {
    Points circle;
    for (int i = 0; i <= 200; ++i) {
        float a = static_cast<float>(i) * 0.0314159f;
        circle.push_back({std::cos(a) * 5, std::sin(a) * 5, 0});
    }
    const float tolerance = 0.1f;
    Points simple = LineSimplify::Simplify(circle, tolerance);
    ASSERT_GE(simple.size(), 3u);
    // A chord that strays 0.1 from a circle of radius 5 spans about 0.4 radians, so some 16 chords
    // are enough, far below the limit of 50 points.
    EXPECT_LT(simple.size(), circle.size() / 4);
    EXPECT_EQ(simple.front(), circle.front());
    EXPECT_EQ(simple.back(), circle.back());
    for (const glm::vec3& p : circle) {
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < simple.size(); ++i) {
            nearest = std::min(nearest, LineSimplify::DistanceToSegment(p, simple[i], simple[i + 1]));
        }
        EXPECT_LE(nearest, tolerance + 1e-4f);
    }
}

} // namespace
} // namespace engine
