#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesHermiteSegmentsAgainstHandComputedValues) {
    // Segment from (0, 0) leaving with slope 2 to (2, 1) arriving flat.
    AnimationCurve curve({{0, 0, 0, 2}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.71875f); // s = 0.25: h10 * 2 * 2 + h01
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.0f);        // s = 0.5: 0.125 * 4 + 0.5
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
}

TEST(AnimationCurve, IsClampedOutsideItsKeysAndZeroWhenEmpty) {
    AnimationCurve curve({{1, 3, 5, 5}, {2, 7, 5, 5}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{4, 2, 0, 0}}).Evaluate(0), 2);
}

TEST(AnimationCurve, LinearCurveIsAStraightLine) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.7f}) {
        EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f) << t;
    }
}

TEST(AnimationCurve, InfiniteTangentHoldsTheEarlierKey) {
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysAtTheSameTimeMakeAJumpToTheLaterKey) {
    AnimationCurve curve({{1, 5, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 5, 0, 0}});
    // Sorted stably: (1, 5) stays before (1, 0).
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_NEAR(curve.Evaluate(0.999f), 5, 1e-3f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.5f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(curve[i].time, static_cast<float>(i));
        EXPECT_FLOAT_EQ(curve[i].value, 10.0f * static_cast<float>(i));
    }
    curve.RemoveKey(1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve[1].time, 2);
}

struct SmoothCase {
    int index;
    float weight;
    float tangent;
};

TEST(AnimationCurve, SmoothTangentsBlendsTheNeighbourSlopes) {
    // Slope 2 from the first key to the second, 0.5 from the second to the third.
    const SmoothCase cases[] = {
        {1, 0, 1.25f},     // mean of the two slopes
        {1, 1, 0.5f},      // follows the next key
        {1, -1, 2},        // follows the previous key
        {1, 0.5f, 0.875f}, // (0.5 * 2 + 1.5 * 0.5) / 2
        {1, 7, 0.5f},      // weight clamped to 1
        {0, 0.5f, 2},      // first key: one-sided, weight ignored
        {2, -1, 0.5f},     // last key: one-sided
    };
    for (const SmoothCase& c : cases) {
        AnimationCurve curve({{0, 0, 9, 9}, {1, 2, 9, 9}, {3, 3, 9, 9}});
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve[c.index].inTangent, c.tangent) << c.index << " " << c.weight;
        EXPECT_FLOAT_EQ(curve[c.index].outTangent, c.tangent) << c.index << " " << c.weight;
    }
    AnimationCurve lone({{0, 4, 9, 9}});
    lone.SmoothTangents(0, 0);
    EXPECT_FLOAT_EQ(lone[0].inTangent, 0);
}

TEST(AnimationCurve, SmoothedCurveEvaluatesWithTheNewTangents) {
    AnimationCurve curve({{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 3, 0, 0}});
    for (int i = 0; i < curve.length(); ++i) {
        curve.SmoothTangents(i, 0);
    }
    // Tangents 2, 1.25, 0.5; at s = 0.5 of the first segment: 0.125 * 2 + 0.5 * 2 - 0.125 * 1.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.09375f);
}

TEST(AnimationCurve, SmoothingEvenlySpacedCollinearKeysReproducesTheLine) {
    // What line smoothing relies on: points along a straight line stay on it between the keys.
    AnimationCurve curve;
    for (int i = 0; i < 4; ++i) {
        curve.AddKey(static_cast<float>(i), 3.0f * static_cast<float>(i) + 1);
    }
    for (int i = 0; i < curve.length(); ++i) {
        curve.SmoothTangents(i, 0);
    }
    for (float t : {0.25f, 0.5f, 1.5f, 2.75f}) {
        EXPECT_NEAR(curve.Evaluate(t), 3 * t + 1, 1e-5f) << t;
    }
}

} // namespace
} // namespace engine
