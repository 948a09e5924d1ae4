/*
 * Drives a pointing hand along a line's points, two objects that pulse in turn and a half-second
 * pause of a rig, and checks them by counting frames. Time is taken as 60 frames a second, so 30
 * frames stand for 0.5 s. The tests build their objects, let frames run and then read positions,
 * scales or the time scale.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/LogCapture.h"
#include "engine/render/LineRenderer.h"

#include "game/mechanics/AnimationCode.h"
#include "game/mechanics/PauseBoneAnimation.h"
#include "game/mechanics/Tutorial.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <glm/geometric.hpp>

#include <set>

namespace {

class TutorialTest : public MechanicsFixture {
protected:
    game::Tutorial* MakeHand(glm::vec2 at, std::vector<glm::vec3> path) {
        auto* line = Make("Path")->AddComponent<engine::LineRenderer>();
        line->SetPositions(std::move(path));
        auto* hand = Make("Hand", at)->AddComponent<game::Tutorial>();
        hand->lineRenderer = line;
        return hand;
    }
    static glm::vec3 At(const game::Tutorial* hand) { return hand->transform()->position(); }
};

constexpr float kStep = 4.0f / 60; // default speed, one frame

// A point counts as reached when the hand is within minDistance before its move: on that frame it
// lands on the point and at once heads for the next one.
TEST_F(TutorialTest, WithTheDefaultsTheHandCoversTwoUnitsInHalfASecond) {
    auto* hand = MakeHand({0, 0}, {{2, 0, 0}, {2, 3, 0}});
    // 29 steps of 4/60 reach about 1.933. The 0.067 left is within reach, so frame 30 puts x on 2
    // and also takes a whole step upwards, which is why y is already one step.
    Frames(29);
    EXPECT_NEAR(At(hand).x, 29 * kStep, 1e-4f);
    EXPECT_EQ(hand->currentWaypoint, 0);
    Frames(1);
    EXPECT_NEAR(At(hand).x, 2.0f, 1e-5f);
    EXPECT_EQ(hand->currentWaypoint, 1);
    EXPECT_NEAR(At(hand).y, kStep, 1e-5f);
}

TEST_F(TutorialTest, AfterTheLastPointTheHandJumpsRightOfTheFirstAndWalksOn) {
    auto* hand = MakeHand({0, 0}, {{1, 0, 0}, {1, 1, 0}});
    // Frame 14 stands at x 0.933, frame 15 lands on x 1 and takes the first step up, and frame 28
    // stands one step below y 1.
    Frames(28);
    EXPECT_EQ(hand->currentWaypoint, 1);
    EXPECT_NEAR(At(hand).y, 1.0f - kStep, 1e-4f);
    Frames(1); // the last point: jump to the first + 0.4 and one step back towards it
    EXPECT_EQ(hand->currentWaypoint, 0);
    EXPECT_NEAR(At(hand).x, 1.4f - kStep, 1e-4f);
    EXPECT_NEAR(At(hand).y, 0.0f, 1e-5f);
    // Four steps bring x from 1.333 to 1.067; the fifth frame lands and moves the target on.
    Frames(5);
    EXPECT_EQ(hand->currentWaypoint, 1); // the loop goes on
}

TEST_F(TutorialTest, APathOfOnePointIsReachedLeftAndReachedAgainForever) {
    auto* hand = MakeHand({0, 0}, {{1, 0, 0}});
    Frames(15); // reached, jumped
    int jumps = 0;
    float previous = At(hand).x;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float x = At(hand).x;
        EXPECT_GE(x, 1.0f + kStep - 1e-4f);
        EXPECT_LE(x, 1.4f - kStep + 1e-4f);
        EXPECT_EQ(At(hand).y, 0.0f);
        // The hand walks left between jumps, so a growing x marks a jump.
        if (x > previous)
            ++jumps;
        previous = x;
    }
    EXPECT_EQ(jumps, 12); // 0.4 units back to the point: five frames a lap
}

TEST_F(TutorialTest, StoppedHandsHoldStillAndAHandOnItsFirstPointNeverMoves) {
    auto* stopped = MakeHand({0, 0}, {{2, 0, 0}});
    stopped->isStop = true;
    // This hand starts 0.05 from its first point, so it is within reach before any move.
    auto* onStart = MakeHand({3, 0}, {{3.05f, 0, 0}, {5, 0, 0}});
    Frames(30);
    EXPECT_EQ(At(stopped), glm::vec3(0));
    EXPECT_EQ(At(onStart), glm::vec3(3, 0, 0));
    stopped->isStop = false;
    // A full 29 steps from zero: the time spent stopped is not made up.
    Frames(29);
    EXPECT_NEAR(At(stopped).x, 29 * kStep, 1e-4f);
    EXPECT_EQ(At(onStart), glm::vec3(3, 0, 0));
}

TEST_F(TutorialTest, AHandWithoutAPathSaysSo) {
    engine::LogCapture log;
    auto* hand = Make("Hand")->AddComponent<game::Tutorial>();
    Frames(2);
    EXPECT_TRUE(log.HasError("Tutorial on Hand: lineRenderer has no path positions"));
    EXPECT_EQ(At(hand), glm::vec3(0));
}

class AnimationCodeTest : public MechanicsFixture {
protected:
    game::AnimationCode* MakePair(const char* name) {
        auto* code = Make(name)->AddComponent<game::AnimationCode>();
        code->s1 = Make("A");
        code->s2 = Make("B");
        return code;
    }
    static float ScaleX(const engine::Ref<engine::GameObject>& o) { return o->transform()->localScale().x; }
};

TEST_F(AnimationCodeTest, TheTwoObjectsPulseInTurnForever) {
    auto* code = MakePair("Pair");
    float s1Peak = 0, s2Peak = 0;
    bool overlap = false;
    // 0.5 s of delay at most, then cycles of 0.8 s: watch two of them.
    for (int i = 0; i < 30 + 96; ++i) {
        Frames(1);
        s1Peak = std::max(s1Peak, ScaleX(code->s1));
        s2Peak = std::max(s2Peak, ScaleX(code->s2));
        // The margin above 1 keeps a rounding residue of a finished pulse from passing as an
        // overlap.
        overlap = overlap || (ScaleX(code->s1) > 1.0001f && ScaleX(code->s2) > 1.0001f);
    }
    EXPECT_NEAR(s1Peak, 1.1f, 0.01f);
    EXPECT_NEAR(s2Peak, 1.1f, 0.01f);
    EXPECT_FALSE(overlap);
    EXPECT_EQ(code->s1->transform()->localScale().z, 0.0f);
}

TEST_F(AnimationCodeTest, PairsStartedTogetherWaitTheirOwnRandomDelays) {
    std::vector<game::AnimationCode*> pairs;
    for (int i = 0; i < 4; ++i)
        pairs.push_back(MakePair("Pair"));
    // -1 marks a pair that has not pulsed yet, so the frame stored is the first one with its s1
    // above rest size.
    std::vector<int> firstPulseFrame(pairs.size(), -1);
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (firstPulseFrame[i] < 0 && ScaleX(pairs[i]->s1) > 1.0f)
                firstPulseFrame[i] = frame;
        }
    }
    // Four equal delays would collapse to one entry; more than one shows that the pairs draw
    // separately.
    std::set<int> distinct(firstPulseFrame.begin(), firstPulseFrame.end());
    EXPECT_GT(distinct.size(), 1u);
    for (int frame : firstPulseFrame) {
        EXPECT_GE(frame, 6);  // 0.1 s
        EXPECT_LE(frame, 31); // 0.5 s and the first tween step
    }
}

TEST_F(AnimationCodeTest, DestroyingThePairStopsTheCycle) {
    auto* code = MakePair("Pair");
    // Kept as a raw pointer because the component that refers to it is about to be destroyed. The
    // 40 frames that follow exceed the longest wait of about 31, so the cycle is running by then.
    engine::GameObject* s1 = code->s1.get();
    Frames(40);
    engine::Object::Destroy(code->gameObject());
    Frames(120); // no step may touch the destroyed component
    EXPECT_LE(ScaleX(s1), 1.1f);
}

TEST_F(MechanicsFixture, PauseBoneAnimationHoldsTheRigForHalfASecond) {
    auto* rig = Make("Boy")->AddComponent<engine::SkeletonAnimation>();
    auto* pause = Make("Pause")->AddComponent<game::PauseBoneAnimation>();
    pause->rigAnimation = rig;
    Frames(1);
    EXPECT_EQ(rig->player.timeScale, 0.0f);
    // Frame 29 is still inside the 30 frames of the pause and frame 32 is past them, which leaves
    // a little slack around the end.
    Frames(28);
    EXPECT_EQ(rig->player.timeScale, 0.0f);
    Frames(3);
    EXPECT_EQ(rig->player.timeScale, 1.0f);
}

} // namespace
