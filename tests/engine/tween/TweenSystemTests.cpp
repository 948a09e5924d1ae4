/*
 * Tests the tween pool through the static Tweens calls, which act on the current TweenSystem. The
 * fixture's pool starts with 64 slots, and tests that need more call Tweens::Init first. They fill
 * the pool exactly, then check that slots are reused, that growth is logged and keeps running
 * tweens, and that frames don't allocate. The last test builds its own systems to check which one
 * is current.
 */
#include "AllocationCounter.h"
#include "TweenFixture.h"

#include <vector>

using namespace engine;

namespace {

class TweenPoolTest : public TweenFixture {
protected:
    std::vector<Transform*> MakeObjects(int n) {
        std::vector<Transform*> objects;
        for (int i = 0; i < n; ++i) {
            objects.push_back(Make("o"));
        }
        return objects;
    }
};

// Fires every `period` seconds by making its own successor.
struct Repeater {
    float period;
    int* fired;
    void operator()() const {
        ++*fired;
        // Passes on a copy of itself, so the chain needs no owner; fired must outlive the last
        // call.
        Tweens::DelayedCall(period, Repeater{*this});
    }
};

TEST_F(TweenPoolTest, HoldsTwoThousandLiveTweensWithoutGrowing) {
    Tweens::Init(2000);
    EXPECT_EQ(Tweens::Capacity(), 2000);
    auto objects = MakeObjects(1000);
    for (int i = 0; i < 1000; ++i) {
        Tweens::Move(objects[i], {1, 1, 0}, 1).SetLoops(-1, LoopType::Yoyo);
        Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(-1);
    }
    EXPECT_EQ(Tweens::Count(), 2000);
    // Two seconds: the moves pass two loops and the values four, yet endless loops must give up no
    // slot.
    Frames(120);
    EXPECT_EQ(Tweens::Count(), 2000);
    EXPECT_EQ(Tweens::Capacity(), 2000);
    EXPECT_TRUE(log.Errors().empty());
    // One more grows the pool once, with a warning, and loses nothing.
    Tween extra = Tweens::DelayedCall(1, [] {});
    EXPECT_EQ(log.Count(LogLevel::Error, "all 2000 tweens are in use; the pool grows to 4000"), 1);
    EXPECT_EQ(Tweens::Capacity(), 4000);
    EXPECT_EQ(Tweens::Count(), 2001);
    EXPECT_TRUE(extra.IsActive());
}

TEST_F(TweenPoolTest, KilledTweensFreeTheirSlotsForNewOnesAtOnce) {
    std::vector<Tween> first;
    for (int i = 0; i < Tweens::Capacity(); ++i) {
        first.push_back(Tweens::DelayedCall(1, [] {}));
    }
    Tweens::KillAll();
    for (int i = 0; i < Tweens::Capacity(); ++i) {
        Tweens::DelayedCall(1, [] {});
    }
    EXPECT_EQ(Tweens::Capacity(), 64);
    EXPECT_TRUE(log.Errors().empty());
    // The second batch filled all 64 slots again, so the old handles must not take the new tweens
    // for their own.
    for (const Tween& t : first) {
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenPoolTest, TheFrameLoopDoesNotAllocate) {
    Tweens::Init(2000);
    auto objects = MakeObjects(500);
    int fired = 0, completed = 0;
    for (int i = 0; i < 500; ++i) {
        Transform* t = objects[i];
        // The varied durations and delays spread loop ends and starts over many frames. With four
        // tweens on each of 500 objects the pool is exactly full, so successors made in callbacks
        // have to fit without growth.
        Tweens::Move(t, {2, 0, 0}, 0.5f + i % 7 * 0.1f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tweens::LocalRotateZ(t, 90, 1).SetDelay(i % 5 * 0.1f).OnUpdate([t] { (void)t->localRotation(); });
        Tweens::DelayedCall(0.05f + i % 3 * 0.05f, Repeater{0.1f, &fired}); // remade in its own callback
        // A chain: each completion starts the next link, as a scale punch does.
        Tweens::Scale(t, 1.5f, 0.05f).OnComplete([t, &completed] {
            ++completed;
            Tweens::Scale(t, 1, 0.25f).OnComplete([&completed] { ++completed; });
        });
    }
    Frames(1); // the first frame reads the start values, still outside the counter
    AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        Time::Advance(1.0f / 60);
        // Calls the system directly instead of world.Frame(), so only the tween work is counted.
        tweens.PostUpdate();
    }
    EXPECT_EQ(allocations.Count(), 0);
    // Two seconds at a 0.1 s period allow nearly 20 calls per object, so 10 leaves slack for frame
    // rounding.
    EXPECT_GT(fired, 500 * 10);
    // Two links for each of 500 objects, done after about 0.3 s.
    EXPECT_EQ(completed, 1000);
    EXPECT_EQ(Tweens::Capacity(), 2000);
}

TEST_F(TweenPoolTest, GrowingFromACallbackKeepsTheRunningTweenIntact) {
    std::vector<Tween> all;
    int made = 0;
    for (int i = 0; i < Tweens::Capacity() - 1; ++i) {
        all.push_back(Tweens::Value(0.0f, 1.0f, 10, [](float) {}));
    }
    // Full pool: the callback's tweens force a growth while this tween's callback runs.
    Tweens::DelayedCall(0.1f, [&made, &all] {
        // Each pass reads the captured references again, so the running callable has to stay valid
        // while the pool grows under it.
        for (int i = 0; i < 200; ++i) {
            all.push_back(Tweens::DelayedCall(0.1f, [&made] { ++made; }));
        }
    });
    Frames(20);
    EXPECT_EQ(made, 200);
    // 63 long tweens plus the 200 new ones.
    EXPECT_GE(Tweens::Capacity(), 263);
    EXPECT_TRUE(log.HasError("all 64 tweens are in use"));
}

TEST(TweenSystem, TheNewestSystemIsCurrentUntilItGoes) {
    // Made without the fixture, whose own system would be current as well.
    TweenSystem outer(8);
    Tween kept = Tweens::DelayedCall(1, [] {});
    {
        TweenSystem inner(8);
        EXPECT_EQ(TweenSystem::Current(), &inner);
        EXPECT_FALSE(kept.IsActive()); // handles name tweens of the current system only
        Tweens::DelayedCall(1, [] {});
        EXPECT_EQ(inner.Count(), 1);
    }
    EXPECT_EQ(TweenSystem::Current(), &outer);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(outer.Count(), 1);
}

} // namespace
