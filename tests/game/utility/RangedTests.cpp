/*
 * Checks integer and float values that carry their own bounds. The raw field can hold anything,
 * while reading through Value and writing through SetValue clamp to the bounds, and the minimum
 * and maximum tests agree with the clamped value.
 */
#include "engine/core/Random.h"

#include "game/utility/rfloat.h"
#include "game/utility/rint.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using game::Ranged::rfloat;
using game::Ranged::rint;

TEST(Ranged, ConstructorsClampTheValueOrStartItAtZero) {
    // With two arguments both are bounds; the raw value stays 0 and is only raised to 5 when read.
    const rint fromBounds(5, 10);
    EXPECT_EQ(fromBounds.value, 0);
    EXPECT_EQ(fromBounds.Value(), 5);
    EXPECT_TRUE(fromBounds.IsMin());

    const rint high(20, 0, 10);
    EXPECT_EQ(high.value, 10);
    EXPECT_EQ(high.Value(), 10);
    EXPECT_TRUE(high.IsMax());

    const rfloat low(-3.0f, -1.0f, 1.0f);
    EXPECT_EQ(low.value, -1.0f);
    EXPECT_TRUE(low.IsMin());
    EXPECT_EQ(rfloat(2.0f, 4.0f).Value(), 2.0f);
}

TEST(Ranged, ValueReadsAndWritesClampedAndRawValueStaysRaw) {
    rint r(0, 10);
    r.value = 42;
    EXPECT_EQ(r.Value(), 10);
    r.SetValue(-4);
    EXPECT_EQ(r.value, 0);
    r.SetValue(7);
    EXPECT_EQ(r.value, 7);

    rint crossed(8, 2); // Min above Max: the upper bound is tested first
    // 9 is above Max, so it becomes 2; 1 is not, but is below Min, so it becomes 8.
    crossed.value = 9;
    EXPECT_EQ(crossed.Value(), 2);
    crossed.value = 1;
    EXPECT_EQ(crossed.Value(), 8);

    rfloat f(0.0f, 1.0f);
    f.SetValue(1.5f);
    EXPECT_EQ(f.value, 1.0f);
    EXPECT_TRUE(f.IsMax());
}

TEST(Ranged, PercentDividesByMaxAlone) {
    EXPECT_FLOAT_EQ(rint(5, 0, 10).Percent(), 0.5f);
    // Min plays no part: 5 / 10 is 0.5 even though 5 is the minimum. A Max of 0 gives 0 instead of
    // dividing by it.
    EXPECT_FLOAT_EQ(rint(5, 5, 10).Percent(), 0.5f);
    EXPECT_FLOAT_EQ(rint(0, 0).Percent(), 0.0f);
}

TEST(Ranged, RandomValuesCoverBothBounds) {
    engine::Random::Seed(2);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(rint(3, 5).RandomValue());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));

    // The upper bound is included, so adding one to it must not overflow at the largest int.
    constexpr int top = std::numeric_limits<int>::max();
    std::set<int> edge;
    for (int i = 0; i < 100; ++i)
        edge.insert(rint(top - 1, top).RandomValue());
    EXPECT_EQ(edge, (std::set<int>{top - 1, top}));

    for (int i = 0; i < 100; ++i) {
        const float v = rfloat(-1.0f, 1.0f).RandomValue();
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
