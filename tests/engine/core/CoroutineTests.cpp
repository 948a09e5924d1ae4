/*
 * Checks coroutines that run on a behaviour and are resumed by the world's frames. A sequence
 * starts inside StartCoroutine, runs to its first wait and then continues as Frames moves time and
 * the world forward. The sequences write to a shared trace, so the tests can compare what ran and
 * in which order. The later tests cover the ways a sequence ends early: its owner is destroyed or
 * deactivated, it throws, or it is refused at the start.
 */
#include "engine/co/Wait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

class Sequences : public ::testing::Test {
protected:
    // Time is global, so without a reset the frame numbers in the trace would depend on the tests
    // that ran before.
    void SetUp() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Time moves first, so sequences resumed in this frame already see the new frame
            // count.
            Time::Advance(1.0f / 60);
            world.Frame();
        }
    }
    World world;
    std::vector<std::string> trace;
};

class Owner : public Behaviour {};

// The coroutine keeps a reference to the trace, not a copy, so the vector must outlive the
// sequence.
Co Steps(std::vector<std::string>& trace) {
    trace.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    trace.push_back("next@" + std::to_string(Time::frameCount()));
    co_await Wait(0.5f);
    trace.push_back("waited@" + std::to_string(Time::frameCount()));
}

TEST_F(Sequences, RunsToTheFirstWaitAtOnceThenFollowsGameTime) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    owner->StartCoroutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin@0"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "next@1");
    // This reaches frame 30, only 29/60 s after the wait began at frame 1, so nothing new may
    // appear yet.
    Frames(29);
    EXPECT_EQ(trace.size(), 2u);
    Frames(1);
    EXPECT_EQ(trace.back(), "waited@31"); // 30 frames of 1/60 s after frame 1
    EXPECT_EQ(owner->RunningCoroutines(), 0u);
}

Co Child(std::vector<std::string>& trace) {
    co_await Wait(0.1f);
    trace.push_back("child");
}

Co Parent(std::vector<std::string>& trace) {
    co_await Child(trace);
    trace.push_back("parent");
}

TEST_F(Sequences, AwaitingASubSequenceRunsItToItsEnd) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    owner->StartCoroutine(Parent(trace));
    // 0.1 s is six frames. The parent must go on in the same frame in which its child ends, or its
    // entry would be missing here.
    Frames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Sequences, TimeScaleStopsGameWaitsButNotRealtimeWaits) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    // The lambda captures nothing and takes the trace as a parameter. Captures would live in the
    // lambda object, which is gone after this statement, while parameters are kept in the
    // coroutine's own frame.
    owner->StartCoroutine([](std::vector<std::string>& t) -> Co {
        co_await Wait(0.1f);
        t.push_back("scaled");
    }(trace));
    owner->StartCoroutine([](std::vector<std::string>& t) -> Co {
        co_await WaitRealtime(0.1f);
        t.push_back("real");
    }(trace));
    Time::setTimeScale(0);
    // Ten frames are about 0.17 s of real time, enough for the realtime wait, while game time
    // stands still.
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"real", "scaled"}));
}

// Counts the coroutine frames that are alive: as a local variable in a sequence, it is destroyed
// when the sequence's frame is freed.
struct Guard {
    int* alive;
    explicit Guard(int* a) : alive(a) { ++*alive; }
    ~Guard() { --*alive; }
};

Co Forever(int* alive) {
    Guard guard(alive);
    // Never finishes by itself, so the count can fall only when the engine destroys the suspended
    // coroutine.
    for (;;) {
        co_await NextFrame();
    }
}

TEST_F(Sequences, StopWhenTheOwnerIsDestroyedOrDeactivatedAndFreeTheirFrames) {
    int alive = 0;
    auto* a = GameObject::Create("a")->AddComponent<Owner>();
    auto* b = GameObject::Create("b")->AddComponent<Owner>();
    a->StartCoroutine(Forever(&alive));
    b->StartCoroutine(Forever(&alive));
    Frames(2);
    EXPECT_EQ(alive, 2);
    Object::Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(alive, 1);
    // Deactivation frees the sequence within the call, so the count is checked without running a
    // frame.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(alive, 0);
    // Activating the object again must not bring the stopped sequence back.
    b->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(b->RunningCoroutines(), 0u);
}

TEST_F(Sequences, ASequenceThatDeactivatesItsOwnerEndsSafely) {
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    owner->StartCoroutine([](Owner* self, std::vector<std::string>& t) -> Co {
        co_await NextFrame();
        // The sequence is running while its owner goes inactive, so its frame cannot be freed on
        // the spot. It runs on to its next wait and is ended there.
        self->gameObject()->SetActive(false);
        t.push_back("after deactivation");
        co_await NextFrame();
        t.push_back("never");
    }(owner, trace));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after deactivation"}));
    EXPECT_EQ(owner->RunningCoroutines(), 0u);
}

TEST_F(Sequences, AnExceptionIsLoggedWithTheOwnersName) {
    LogCapture log;
    auto* owner = GameObject::Create("Boss")->AddComponent<Owner>();
    owner->StartCoroutine([]() -> Co {
        // Waiting first makes the exception arise while the world resumes the sequence, and not
        // inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }());
    Frames(2);
    EXPECT_TRUE(log.HasError("Timed sequence failed on Boss: broken step"));
    EXPECT_EQ(owner->RunningCoroutines(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    auto* go = GameObject::Create("Sleeper");
    auto* owner = go->AddComponent<Owner>();
    go->SetActive(false);
    // A refused start returns 0. The empty trace shows that calling Steps only creates the
    // coroutine and that its body runs once it is started.
    EXPECT_EQ(owner->StartCoroutine(Steps(trace)), 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.HasError("Sleeper is inactive"));
}

} // namespace
