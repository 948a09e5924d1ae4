/*
 * Checks the easing curves through Easing::Evaluate. Fixed samples pin the shapes, loops over the
 * whole enum check end values, out-of-range input and overshoot, and a loop over the In curves
 * checks the symmetries that tie In, Out and InOut together. Shake has its own finely sampled test
 * because it returns to 0 instead of ending at 1. The loops cast integers to Ease, so they depend
 * on the order of the enumerators.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Needs the enumerators to run without gaps from 0 to Easing::kCount - 1, the range the loops pass
// in.
Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}

struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, MatchesKnownValues) {
    // Related rows agree with each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
    // InOutBounce at 0.25 is half of that, 0.1171875.
    const KnownValue cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::Shake, 0.25f, 1.0f},
        {Ease::Shake, 0.5f, 0.0f},
        {Ease::Shake, 0.75f, -1.0f},
        {Ease::Shake, 0.125f, 0.70710678f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const Ease ease = EaseAt(i);
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1), ease == Ease::Shake ? 0.0f : 1.0f) << Easing::Name(ease);
        // Outside 0..1 the curve holds its end values.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), Easing::Evaluate(ease, 1)) << Easing::Name(ease);
        // NaN fails every ordered comparison, so a range check can let it through; the curve has
        // to give its start value instead.
        EXPECT_EQ(Easing::Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f)
            << Easing::Name(ease);
    }
}

// In, Out, InOut of one family, in enum order.
TEST(Easing, OutIsInPlayedBackwardsAndInOutJoinsTheHalves) {
    const Ease families[] = {Ease::InQuad, Ease::InCubic,   Ease::InSine,
                             Ease::InBack, Ease::InElastic, Ease::InBounce};
    for (Ease in : families) {
        const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
        const Ease inOut = static_cast<Ease>(static_cast<int>(in) + 2);
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // For the quad family at t = 0.5 this reads 0.75 = 1 - 0.25.
            EXPECT_NEAR(Easing::Evaluate(out, t), 1 - Easing::Evaluate(in, 1 - t), 1e-5f)
                << Easing::Name(out) << " at " << t;
            // InOut is point-symmetric about the middle for every family.
            EXPECT_NEAR(Easing::Evaluate(inOut, t), 1 - Easing::Evaluate(inOut, 1 - t), 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
        if (in == Ease::InBack || in == Ease::InElastic) {
            continue; // their InOut uses a stronger overshoot than the In curve
        }
        // Stops below 0.5 so that 2 * t stays inside the In curve's range. InOutQuad at 0.25, for
        // example, is InQuad(0.5) / 2 = 0.125.
        for (float t = 0.05f; t < 0.5f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(inOut, t), Easing::Evaluate(in, 2 * t) / 2, 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
    }
}

TEST(Easing, ShakeSwingsOutToOneAndToItsMirrorAndBack) {
    // The extremes start outside -1..1, so the first sample replaces both.
    float highest = -2, lowest = 2, tHighest = 0, tLowest = 0;
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        const float v = Easing::Evaluate(Ease::Shake, t);
        // A full sine period moves at most about 2 * pi / 1000 = 0.0063 between samples, so 0.01
        // leaves room for rounding but catches a jump.
        EXPECT_LT(std::abs(v - previous), 0.01f) << "jump at " << t; // smooth: no step between samples
        previous = v;
        if (v > highest) {
            highest = v;
            tHighest = t;
        }
        if (v < lowest) {
            lowest = v;
            tLowest = t;
        }
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_FLOAT_EQ(lowest, -1.0f);
    EXPECT_NEAR(tHighest, 0.25f, 0.002f);
    EXPECT_NEAR(tLowest, 0.75f, 0.002f);
}

TEST(Easing, OnlyBackAndElasticLeaveTheUnitRange) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const Ease ease = EaseAt(i);
        bool leaves = false;
        for (float t = 0.01f; t < 1; t += 0.01f) {
            const float v = Easing::Evaluate(ease, t);
            // The 1e-6 margin keeps rounding at the ends of the range from counting as overshoot.
            leaves = leaves || v < -1e-6f || v > 1 + 1e-6f;
        }
        // Shake belongs in this list too, as it swings down to -1. The comparison below works both
        // ways: a listed curve that stays inside the range fails as well.
        const bool overshoots = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack ||
                                ease == Ease::InElastic || ease == Ease::OutElastic ||
                                ease == Ease::InOutElastic || ease == Ease::Shake;
        EXPECT_EQ(leaves, overshoots) << Easing::Name(ease);
    }
}

} // namespace
