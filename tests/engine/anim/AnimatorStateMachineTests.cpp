#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/LogCapture.h"

#include "AnimTestSupport.h"

#include <vector>

namespace engine {
namespace {

// The character controller of data/character-animator.json. Properties, in order of first
// appearance: transform.position.y, transform.position.x, sprite, color.a.
class AnimatorTest : public ::testing::Test {
protected:
    enum Property { kY, kX, kSprite, kAlpha };

    static std::shared_ptr<AnimatorController> LoadCharacter() {
        auto controller = AnimatorController::Load(AnimTestFile("character-animator.json"));
        EXPECT_TRUE(controller);
        return controller;
    }

    std::string Current(int layer = 0) const { return animator.GetCurrentStateInfo(layer).state->name; }
    float Value(Property p) const { return animator.values()[p]; }
    float Weight(Property p) const { return animator.weights()[p]; }

    std::shared_ptr<AnimatorController> controller = LoadCharacter();
    AnimatorStateMachine animator{controller};
};

TEST_F(AnimatorTest, LoadsParametersClipsStatesAndTheirProperties) {
    EXPECT_EQ(
        controller->properties,
        (std::vector<std::string>{"transform.position.y", "transform.position.x", "sprite", "color.a"}));
    ASSERT_EQ(controller->parameters.size(), 4u);
    EXPECT_EQ(controller->parameters[3].defaultInt, 3);
    const AnimationClip& idle = controller->clips[static_cast<size_t>(controller->FindClip("idle"))];
    EXPECT_TRUE(idle.loop);
    // Keys given no tangents are smoothed: one-sided at the ends, the mean of the slopes inside.
    EXPECT_FLOAT_EQ(idle.curves[0].curve[0].outTangent, 2);
    EXPECT_FLOAT_EQ(idle.curves[0].curve[1].inTangent, 0);
    EXPECT_FLOAT_EQ(idle.curves[0].curve[2].inTangent, -2);
    EXPECT_FLOAT_EQ(controller->clips[static_cast<size_t>(controller->FindClip("win"))].length,
                    1); // last key
    EXPECT_EQ(controller->layers[0].transitions.size(), 6u);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesFromItsClip) {
    EXPECT_EQ(Current(), "idle00");
    EXPECT_EQ(Current(1), "blank");
    EXPECT_FLOAT_EQ(Weight(kY), 1);
    EXPECT_FLOAT_EQ(Weight(kX), 0);
    animator.Update(0.25f);
    // Hermite from (0, 0) leaving at slope 2 to (0.5, 1) arriving flat, halfway: 0.125 * 0.5 * 2 + 0.5.
    EXPECT_FLOAT_EQ(Value(kY), 0.625f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    animator.SetTrigger("Win");
    animator.SetTrigger("Win");
    EXPECT_TRUE(animator.GetBool("Win"));
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "win00");
    EXPECT_FALSE(animator.GetBool("Win"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).time, 0); // entered after this update's time
    // Set again while playing win00: an any-state transition does not re-enter its own state, and
    // the trigger waits for a transition that can use it.
    animator.Update(0.2f);
    animator.SetTrigger("Win");
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "win00");
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).time, 0.3f, 1e-6f);
    EXPECT_TRUE(animator.GetBool("Win"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    animator.SetTrigger("Win");
    animator.ResetTrigger("Win");
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "idle00");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheCurrentStates) {
    // Both idle00 -> run00 and any -> win00 can fire; any-state wins although listed last.
    animator.SetBool("Running", true);
    animator.SetTrigger("Win");
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "win00");
}

TEST_F(AnimatorTest, BoolTransitionCrossFadesOverItsDuration) {
    animator.SetBool("Running", true);
    animator.Update(0.5f);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(Current(), "idle00");
    EXPECT_EQ(animator.GetNextStateInfo(0).state->name, "run00");

    animator.Update(0.1f); // halfway through the 0.2 s fade
    float idleY = controller->clips[0].curves[0].curve.Evaluate(0.6f);
    EXPECT_FLOAT_EQ(Value(kY), idleY + (5 - idleY) * 0.5f); // both clips animate y
    EXPECT_FLOAT_EQ(Weight(kY), 1);
    EXPECT_FLOAT_EQ(Value(kX), 0.4f); // only run animates x: it fades in with the state
    EXPECT_FLOAT_EQ(Weight(kX), 0.5f);

    animator.Update(0.1f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Current(), "run00");
    EXPECT_FLOAT_EQ(Weight(kX), 1);

    animator.SetBool("Running", false);
    animator.Update(0.3f);
    animator.Update(0.2f);
    EXPECT_EQ(Current(), "idle00");
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesWhenTheClipEnds) {
    ASSERT_TRUE(animator.Play("attack00"));
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "attack00");
    animator.Update(0.25f);
    EXPECT_EQ(Current(), "idle00");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsReachedOncePerLoop) {
    animator.SetBool("Running", true); // keep run00 from going back to idle
    animator.SetFloat("Power", 1);
    animator.Play("run00", 0, 0.6f);
    animator.Update(0.1f); // normalized 0.6 -> 0.8: the half is not passed
    EXPECT_EQ(Current(), "run00");
    animator.Update(0.4f); // 0.8 -> 1.6 passes 1.5
    EXPECT_EQ(Current(), "attack00");

    animator.Play("run00", 0, 0.6f);
    animator.SetFloat("Power", 0.5f);
    animator.Update(0.5f); // 0.6 -> 1.6 passes 1.5 with the condition false
    animator.SetFloat("Power", 1);
    animator.Update(0.1f); // 1.6 -> 1.8: not at a half again
    EXPECT_EQ(Current(), "run00");
}

TEST_F(AnimatorTest, IntConditionAndAStateWithoutClip) {
    animator.Play("idle01");
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "idle01");
    animator.SetInteger("Lives", 0);
    animator.Update(0.1f);
    EXPECT_EQ(Current(), "die00");
    EXPECT_FLOAT_EQ(Weight(kY), 0);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeWithSpeedZeroHoldsThePose) {
    animator.speed = 0;
    ASSERT_TRUE(animator.Play("win00", 0, 0.5f));
    for (int i = 0; i < 3; ++i) {
        animator.Update(1);
    }
    AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.state->name, "win00");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(Value(kSprite), 1);   // stepped keys hold
    EXPECT_FLOAT_EQ(Value(kAlpha), 0.5f); // two smoothed keys make a straight line
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    animator.speed = 2;
    animator.Play("idle01"); // state speed 2
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).time, 0.4f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPass) {
    std::vector<int> seen;
    animator.onEvent = [&](const AnimationClipEvent& event) {
        EXPECT_EQ(event.function, "OnEventState");
        seen.push_back(event.intParameter);
    };
    for (int i = 0; i < 8; ++i) {
        animator.Update(0.25f);
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));

    seen.clear();
    animator.Play("win00");
    animator.Update(0.5f);
    animator.Update(0.5f);
    animator.Update(0.5f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2})); // not looping: each once
}

TEST_F(AnimatorTest, CallbackMayPlayAnotherState) {
    animator.Play("win00");
    animator.onEvent = [&](const AnimationClipEvent& event) {
        if (event.intParameter == 2) {
            animator.Play("run00");
        }
    };
    animator.Update(1);
    EXPECT_EQ(Current(), "run00");
    EXPECT_FLOAT_EQ(Value(kY), 5); // the pose follows the new state at once
}

TEST_F(AnimatorTest, UpperLayerBlendsOverTheBaseByItsWeight) {
    animator.Play("jog", 1);
    // y: idle's 0 from the base, run's 5 at half weight from the overlay.
    EXPECT_FLOAT_EQ(Value(kY), 2.5f);
    EXPECT_FLOAT_EQ(Weight(kY), 1);
    // x: only the overlay animates it, at its weight, over whatever the object has.
    EXPECT_FLOAT_EQ(Weight(kX), 0.5f);
    animator.SetLayerWeight(1, 0);
    EXPECT_FLOAT_EQ(Value(kY), 0);
    EXPECT_FLOAT_EQ(Weight(kX), 0);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromWhatIsShown) {
    animator.Update(0.5f); // idle y = 1
    ASSERT_TRUE(animator.CrossFade("run00", 0.5f));
    EXPECT_FLOAT_EQ(Value(kY), 1);
    animator.Update(0.25f);
    float idleY = controller->clips[0].curves[0].curve.Evaluate(0.75f);
    EXPECT_FLOAT_EQ(Value(kY), idleY + (5 - idleY) * 0.5f);
}

TEST_F(AnimatorTest, ResetReturnsToDefaults) {
    animator.SetInteger("Lives", 0);
    animator.SetTrigger("Win");
    animator.Play("run00");
    animator.Reset();
    EXPECT_EQ(Current(), "idle00");
    EXPECT_EQ(animator.GetInteger("Lives"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Power"), 0.5f);
    EXPECT_FALSE(animator.GetBool("Win"));
}

TEST_F(AnimatorTest, MisuseIsReportedAndHarmless) {
    LogCapture log;
    EXPECT_FALSE(animator.Play("fly00"));
    EXPECT_FALSE(animator.Play("idle00", 5));
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.SetFloat("Running", 1);
    EXPECT_EQ(animator.GetInteger("Power"), 0);
    EXPECT_EQ(Current(), "idle00");
    EXPECT_FALSE(animator.HasState(0, "fly00"));
    EXPECT_TRUE(animator.HasState(1, "jog"));
    const std::vector<std::string> expected{
        "Animator character-animator: no state \"fly00\" in layer 0",
        "Animator character-animator: no layer 5",
        "Animator character-animator: no parameter \"Jump\"",
        "Animator character-animator: parameter \"Running\" has type bool, not float",
        "Animator character-animator: parameter \"Power\" has type float, not int",
    };
    EXPECT_EQ(log.Errors(), expected);
}

} // namespace
} // namespace engine
