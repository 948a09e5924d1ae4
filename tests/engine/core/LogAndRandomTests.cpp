/*
 * Checks the log's formatting, capturing and per-thread holding, then the seeded random ranges. A
 * LogCapture collects finished lines for as long as it is in scope, and a LogHold keeps back the
 * lines of its own thread until Replay sends them on to the log. The log's sink and the random
 * generator are shared by the whole process, so captures and holds nest by scope, and both random
 * tests seed before they draw.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/LogHold.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace engine;

namespace {

TEST(Log, CompositeFormattingFillsNumberedSlots) {
    // Each format gets the same three arguments: "timeout", 2 and true. So {2} picks the bool,
    // printed as "True", and {5} lies past the last argument and stays as written.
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
        // The inner capture has ended, so this line must reach the outer one. A count of 1 also
        // shows that the inner capture did not pass its own two lines on.
        Log::Error("after");
        EXPECT_EQ(outer.Lines().size(), 1u);
    }
}

// Work done ahead on a worker reports when its result is taken, in the order it wrote, and the
// other threads' lines pass meanwhile.
TEST(Log, AHoldKeepsItsThreadsLinesUntilTheyAreReplayed) {
    LogCapture log;
    std::vector<LogLine> held;
    std::thread worker([&held] {
        LogHold hold;
        Log::Error("level {0}: unknown field", 18);
        Log::Info("built");
        held = hold.Take();
    });
    worker.join();
    Log::Info("main");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "main");
    ASSERT_EQ(held.size(), 2u);
    LogHold::Replay(held);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "level 18: unknown field");
    EXPECT_EQ(log.Lines()[2].text, "built");
    {
        LogHold outer;
        {
            LogHold inner;
            Log::Info("inner");
            EXPECT_EQ(inner.Take().size(), 1u);
        }
        Log::Info("outer");
        EXPECT_EQ(outer.Take().size(), 1u) << "a hold ends with its scope, the one around it goes on";
    }
    Log::Info("free");
    EXPECT_EQ(log.Lines().back().text, "free");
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
    // In 20000 draws each of the three values is all but certain to appear, and a 3 would show up
    // as a fourth element.
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // With equal bounds the int range has nothing below its upper bound, and the bound itself is
    // returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    float b = Random::Range(-5.0f, 5.0f);
    // The draws are repeated in the same order, int and then float, because each one moves the
    // generator on.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), b);
}

} // namespace
