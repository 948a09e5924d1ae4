#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

TEST(Log, CompositeFormattingFillsNumberedSlots) {
    struct Case {
        const char* format;
        std::string expected;
    } cases[] = {
        {"Failed to present the ad (reason: {0})", "Failed to present the ad (reason: timeout)"},
        {"{1} before {0}, {1} again", "2 before timeout, 2 again"},
        {"{{0}} is literal, {5} has no argument", "{0} is literal, {5} has no argument"},
        {"flag {2}", "flag True"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::Format(c.format, "timeout", 2, true), c.expected) << c.format;
    }
}

TEST(Log, CaptureSeesBothLevelsAndRestoresTheSink) {
    {
        LogCapture outer;
        {
            LogCapture inner;
            Log::Info("hello {0}", 1);
            Log::Error("Not enough coin");
            EXPECT_TRUE(inner.HasInfo("hello 1"));
            EXPECT_TRUE(inner.HasError("Not enough coin"));
            EXPECT_EQ(inner.Errors().size(), 1u);
        }
        Log::Error("after");
        EXPECT_EQ(outer.Lines().size(), 1u);
    }
}

TEST(Random, IntRangeExcludesTheUpperBoundAndFloatRangeIncludesBoth) {
    Random::Seed(7);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::Range(0, 3));
        float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    float b = Random::Range(-5.0f, 5.0f);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), b);
}

} // namespace
