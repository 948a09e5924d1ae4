/*
 * Checks a curved path stage by stage: a curve laid through anchors, its reduction to a polyline
 * by angle error and minimum distance, and the lookup of places on a polyline by share of its
 * length. One zigzag of four anchors feeds both the tangent test and the bend tests of the
 * splitter. The lookup tests build their polylines by hand, so their expected times depend on
 * neither the curve nor the splitter.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include "game/paths/bezier/BezierPath.h"
#include "game/paths/bezier/PathSplitter.h"
#include "game/paths/bezier/VertexPath.h"
#include "tests/game/paths/PathTestSupport.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using paths_test::ExpectNear;

const std::vector<glm::vec3> kZigzag{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};

TEST(BezierPath, PassesThroughEveryAnchorInXySpace) {
    const std::vector<glm::vec3> anchors{{0, 0, 2}, {1, 1, -1}, {2, 0, 5}};
    const game::BezierPath path(anchors);
    ASSERT_EQ(path.NumAnchors(), 3);
    ASSERT_EQ(path.NumSegments(), 2);
    for (int s = 0; s < path.NumSegments(); ++s) {
        // The anchors have different depths on purpose: without a space argument the path flattens
        // z to 0, so the expected ends are flattened too. The XYZ path below must keep the 5 of
        // the last anchor.
        glm::vec3 from = anchors[static_cast<size_t>(s)];
        glm::vec3 to = anchors[static_cast<size_t>(s + 1)];
        from.z = to.z = 0;
        ExpectNear(path.Evaluate(s, 0), from);
        ExpectNear(path.Evaluate(s, 1), to);
    }
    for (const auto& p : path.points())
        EXPECT_EQ(p.z, 0.0f);

    const game::BezierPath spatial(anchors, game::PathSpace::XYZ);
    ExpectNear(spatial.Evaluate(1, 1), anchors[2]);
}

TEST(BezierPath, AutomaticControlsJoinSegmentsWithoutAKink) {
    const game::BezierPath path(kZigzag);
    // Only inner anchors join two segments, here 1 and 2. Segment a - 1 ends at anchor a and
    // segment a starts there, so before[3] and after[0] are the same point. Normalising leaves the
    // two handles free to differ in length; only their direction must agree.
    for (int a = 1; a + 1 < path.NumAnchors(); ++a) {
        const auto before = path.GetPointsInSegment(a - 1);
        const auto after = path.GetPointsInSegment(a);
        const glm::vec3 in = glm::normalize(before[3] - before[2]);
        const glm::vec3 out = glm::normalize(after[1] - after[0]);
        EXPECT_NEAR(glm::dot(in, out), 1.0f, 1e-5f) << "anchor " << a;
        // The controls follow the bisector: at the peak (1, 1) of the zigzag the tangent is level.
        if (a == 1)
            ExpectNear(out, {1, 0, 0});
    }
    // A two-anchor path is the straight segment.
    const game::BezierPath straight(std::vector<glm::vec3>{{0, 0, 0}, {3, 0, 0}});
    // The midpoint alone would not prove even speed, since symmetric controls pass 1.5 at t = 0.5
    // wherever they lie. At t = 0.25 the expected 0.75 is met only with controls a third of the
    // way in from each end; two controls at 1.5 would give about 0.89.
    for (float t : {0.25f, 0.5f, 0.75f})
        ExpectNear(straight.Evaluate(0, t), {3 * t, 0, 0});
}

TEST(BezierPath, RepeatedAndTooFewAnchorsStayFinite) {
    // Repeated anchors have no distance between them, and normalising a zero vector gives NaN,
    // which would spread to the control points.
    const game::BezierPath repeated(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    for (const auto& p : repeated.points())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << "," << p.y;
    EXPECT_EQ(game::BezierPath(std::vector<glm::vec3>{{2, 3, 0}}).NumSegments(), 0);
    EXPECT_EQ(game::BezierPath().NumAnchors(), 0);

    const auto vertices = game::PathSplitter::SplitByAngleError(repeated, 4, 0.1f, 10);
    ASSERT_GE(vertices.size(), 2u);
    ExpectNear(vertices.back(), {1, 0, 0});
    // Without segments there is nothing to sample, so the split returns the lone anchor itself.
    EXPECT_EQ(game::PathSplitter::SplitByAngleError(game::BezierPath(std::vector<glm::vec3>{{2, 3, 0}}), 4,
                                                    0.1f, 10),
              std::vector<glm::vec3>{glm::vec3(2, 3, 0)});
}

TEST(PathSplitter, StraightPathsKeepOnlyTheirEnds) {
    // The last gap is twice as long as the others, so uneven spacing alone must not add vertices.
    const game::BezierPath line(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    const auto vertices = game::PathSplitter::SplitByAngleError(line, 4, 0.1f, 10);
    ASSERT_EQ(vertices.size(), 2u);
    ExpectNear(vertices.front(), {0, 0, 0});
    ExpectNear(vertices.back(), {4, 0, 0});
}

TEST(PathSplitter, BendsAreFollowedWithinTheAngleErrorAndTheMinimumDistance) {
    struct Case {
        float maxAngle, minDistance;
    };
    for (const Case c : {Case{4, 0.1f}, Case{10, 0.1f}, Case{4, 0.4f}}) {
        const game::BezierPath path(kZigzag);
        const auto vertices = game::PathSplitter::SplitByAngleError(path, c.maxAngle, c.minDistance, 10);
        ExpectNear(vertices.front(), kZigzag.front());
        ExpectNear(vertices.back(), kZigzag.back());
        // The loop stops before the last vertex: the path has to end exactly on its last anchor,
        // so that final gap may be shorter than the minimum.
        for (size_t i = 1; i + 1 < vertices.size(); ++i) {
            EXPECT_GE(glm::distance(vertices[i - 1], vertices[i]), c.minDistance - 1e-4f) << i;
        }
        // The polyline stays close to the curve: every anchor lies near it.
        for (const auto& anchor : kZigzag)
            EXPECT_LT(paths_test::DistanceToPolyline(vertices, anchor), 0.05f);
    }
    const auto fine = game::PathSplitter::SplitByAngleError(game::BezierPath(kZigzag), 4, 0.1f, 10);
    const auto coarse = game::PathSplitter::SplitByAngleError(game::BezierPath(kZigzag), 10, 0.1f, 10);
    EXPECT_GT(fine.size(), coarse.size());
    // More vertices than the four anchors means that the bends between them were sampled as well.
    EXPECT_GT(coarse.size(), 4u);
}

TEST(VertexPath, ClosestTimeIsTheShareOfTheLengthTravelled) {
    // An L of length 2: (0,0) -> (1,0) -> (1,1).
    const game::VertexPath path(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, nullptr);
    EXPECT_FLOAT_EQ(path.length(), 2.0f);
    struct Case {
        glm::vec3 point;
        float time;
    };
    // Times come from the nearest point on the path. (0.5, -0.3) falls on (0.5, 0), 0.5 of 2 units
    // along, so 0.25; (2, 0.5) falls on (1, 0.5), 1.5 units along, so 0.75. Points beyond either
    // end clamp to 0 or 1, and a depth of 7 changes nothing.
    for (const Case c : {Case{{-1, 0, 0}, 0.0f}, Case{{0.5f, -0.3f, 0}, 0.25f}, Case{{2, 0.5f, 0}, 0.75f},
                         Case{{1, 3, 0}, 1.0f}, Case{{0.5f, 0.2f, 7}, 0.25f}}) {
        EXPECT_NEAR(path.GetClosestTimeOnPath(c.point), c.time, 1e-5f) << c.point.x << "," << c.point.y;
    }
    ExpectNear(path.GetPointAtTime(0.75f), {1, 0.5f, 0});
    // A time past 1 stays on the last point instead of running on along the last segment.
    ExpectNear(path.GetPointAtTime(2.0f), {1, 1, 0});
    // A single point has length 0, so there is no share to compute and the time is 0.
    EXPECT_EQ(game::VertexPath(std::vector<glm::vec3>{{1, 1, 0}}, nullptr).GetClosestTimeOnPath({5, 5, 0}),
              0.0f);
}

TEST(VertexPath, WorldPointsGoThroughItsTransform) {
    engine::World world;
    auto* owner = engine::GameObject::Create("Owner");
    // With the owner at x = 10, local x = 2 shows up at world 12. The world query at 11.5 goes
    // back to local 1.5, and 1.5 of 2 is 0.75, the same time as the local query gives.
    owner->transform()->SetPosition({10, 0, 0});
    const game::VertexPath path(std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}}, owner->transform());
    ExpectNear(path.GetPoint(1), {12, 0, 0});
    ExpectNear(path.GetPointAtTime(0.5f), {11, 0, 0});
    EXPECT_NEAR(path.GetClosestTimeOnPath({11.5f, 1, 0}), 0.75f, 1e-5f);
    EXPECT_NEAR(path.GetClosestTimeOnPathLocal({1.5f, 1, 0}), 0.75f, 1e-5f);
    world.Clear();
}

} // namespace
