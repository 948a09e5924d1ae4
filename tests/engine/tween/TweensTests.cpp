/*
 * Drives tweens through a fixture that advances the engine frame by frame and compares the
 * animated values, callback counts and handle states with hand-worked results. A tween is started
 * by a Tweens maker, configured through chained setters on the returned handle, and changes its
 * target only as Frames() steps time. Without a second argument a frame lasts 1/60 s, so 60 frames
 * make one second; the tests about leftover time and loops pass a coarser step. Callbacks capture
 * locals by reference, so these locals must outlive the tweens that use them. The last test runs
 * without the fixture, to see what the makers do when no system exists.
 */
#include "engine/core/Component.h"
#include "engine/tween/Easing.h"

#include "TweenFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

// A component with a colour, as a renderer has: the way other areas add their alpha tweens.
class Tinted : public Component {
public:
    Color color = Color::White();
};

// The lambdas hold a raw pointer, so the first argument matters: it names the component as the
// tween's target. That is what lets Kill(tinted) find the tween, and what stops the lambdas from
// running once the component is destroyed.
Tween FadeAlpha(Tinted* tinted, float to, float duration) {
    return Tweens::To(
        tinted, [tinted] { return tinted->color.a; }, [tinted](float a) { tinted->color.a = a; }, to,
        duration);
}

using TweensTest = TweenFixture;

// One second is 60 frames, so frame 30 is the midpoint, frame 59 is still running and frame 60
// ends it. The end position is compared exactly, not with a tolerance: start + (end - start) can
// round to a neighbouring float with values such as 0.1 and 0.7, so the last step has to deliver
// the end value itself.
TEST_F(TweensTest, LinearMoveIsHalfWayAtHalfTimeAndLandsExactlyOnItsEnd) {
    Transform* t = Make("mover", {0.1f, 0.2f, 0.3f});
    const glm::vec3 end{0.7f, -1.3f, 2.9f};
    int completed = 0;
    Tween move = Tweens::Move(t, end, 1).OnComplete([&] { ++completed; });
    Frames(30);
    const glm::vec3 half = (glm::vec3(0.1f, 0.2f, 0.3f) + end) / 2.0f;
    EXPECT_NEAR(t->position().x, half.x, 1e-5f);
    EXPECT_NEAR(t->position().y, half.y, 1e-5f);
    EXPECT_NEAR(t->position().z, half.z, 1e-5f);
    Frames(29);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    // Half a second more shows that an ended tween neither calls back again nor moves the
    // transform, and that it no longer counts as live.
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->position(), end);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweensTest, EaseShapesTheWay) {
    float value = -1;
    Tweens::Value(10.0f, 20.0f, 1, [&](float v) { value = v; }).SetEase(Ease::OutQuad);
    Frames(30);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, so the value is 10 + 0.75 * 10 = 17.5.
    EXPECT_NEAR(value, 17.5f, 1e-4f);
}

// With Shake the eased amount is 1 at a quarter of the time, -1 at three quarters and 0 at the
// end. From x = 1 towards 3 that gives 3 at frame 15, the mirrored 1 - 2 = -1 at frame 45, and the
// start again at frame 60. A finished tween therefore doesn't have to rest on its target value.
TEST_F(TweensTest, ShakeMoveSwingsToTheTargetAndItsMirrorAndEndsWhereItStarted) {
    Transform* t = Make("shaken", {1, 2, 0});
    Tweens::Move(t, {3, 2, 0}, 1).SetEase(Ease::Shake);
    Frames(15);
    EXPECT_NEAR(t->position().x, 3, 1e-4f);
    Frames(30);
    EXPECT_NEAR(t->position().x, -1, 1e-4f);
    Frames(15);
    EXPECT_EQ(t->position(), glm::vec3(1, 2, 0));
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform* t = Make("late", {0, 0, 0});
    int steps = 0;
    Tweens::LocalMoveX(t, 10, 0.5f).SetDelay(0.5f).OnUpdate([&] { ++steps; });
    Frames(10);
    t->SetLocalPosition({2, 0, 0}); // moved by someone else while the tween waits
    // Frame 29 is the last one inside the 0.5 s delay, so no step has run and the foreign position
    // of 2 is untouched.
    Frames(19);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(t->localPosition().x, 2);
    Frames(16); // 0.25 s into the move
    // Half of the way from 2, the value found when the delay ended, to 10 is 6. A start value read
    // at creation would give 5 instead.
    EXPECT_NEAR(t->localPosition().x, 6, 1e-4f);
    Frames(15);
    EXPECT_EQ(t->localPosition().x, 10);
    // Steps run on frames 30 to 60 inclusive, which makes 31: the frame that uses up the delay
    // already counts as a step, with no progress yet.
    EXPECT_EQ(steps, 31);
}

TEST_F(TweensTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    Time::setTimeScale(0);
    float scaled = -1, unscaled = -1;
    bool scaledCall = false, unscaledCall = false;
    Tweens::Value(0.0f, 1.0f, 1, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).SetUpdate(true);
    Tweens::DelayedCall(0.25f, [&] { scaledCall = true; });
    Tweens::DelayedCall(0.25f, [&] { unscaledCall = true; }).SetUpdate();
    Frames(30);
    // Thirty frames of unscaled time are 0.5 s, enough for half the value and for the 0.25 s call,
    // while the scaled pair has seen no time pass.
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    EXPECT_TRUE(unscaledCall);
    EXPECT_FALSE(scaledCall);
    EXPECT_LE(scaled, 0.0f); // at most its start value, never a step forward
    Time::setTimeScale(2);
    Frames(15);
    // At scale 2, 15 frames of 1/60 s are worth 0.5 s, so the scaled tween gets to its middle and
    // the scaled call is overdue.
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);
    EXPECT_TRUE(scaledCall);
}

// The first tween needs 0.25 s but three frames give 0.3 s. The tween made in its completion
// callback is advanced by the remaining 0.05 s within the same frame, then by a full 0.1 s in the
// next, reaching 0.15.
TEST_F(TweensTest, ATweenStartedOnCompletionContinuesFromTheLeftoverTime) {
    float second = -1;
    Tweens::Value(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&] {
        Tweens::Value(0.0f, 1.0f, 1, [&](float v) { second = v; });
    });
    Frames(3, 0.1f); // the first ends 0.05 s into the third frame
    EXPECT_NEAR(second, 0.05f, 1e-5f);
    Frames(1, 0.1f);
    EXPECT_NEAR(second, 0.15f, 1e-5f);
}

TEST_F(TweensTest, ChainedDelayedCallsKeepTheirRhythm) {
    std::vector<long> firedAt;
    // The function refers to itself by reference, so it has to stay in scope until the chain ends.
    // The size check ends it after four links; otherwise it would go on for as long as frames run.
    std::function<void()> again = [&] {
        firedAt.push_back(Time::frameCount());
        if (firedAt.size() < 4) {
            Tweens::DelayedCall(0.25f, [&] { again(); });
        }
    };
    Tweens::DelayedCall(0.25f, [&] { again(); });
    Frames(12, 0.1f);
    // At 0.25, 0.5, 0.75 and 1 s; without the leftover each link would slip to the next frame.
    EXPECT_EQ(firedAt, (std::vector<long>{3, 5, 8, 10}));
}

// Contrast with a tween made on completion: one made from a running step has no leftover time to
// inherit. It stays unstepped in the frame that made it, and its first value is one whole frame,
// 1/60.
TEST_F(TweensTest, ATweenMadeDuringAStepStartsNextFrame) {
    std::vector<float> seen;
    bool made = false;
    Tweens::Value(0.0f, 1.0f, 1, [&](float) {
        if (!made) {
            made = true;
            Tweens::Value(0.0f, 1.0f, 1, [&](float v) { seen.push_back(v); });
        }
    });
    Frames(1);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 1.0f / 60, 1e-6f);
}

TEST_F(TweensTest, KillByTargetCancelsOnlyThatObjectsTweens) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int completed = 0;
    Tweens::Move(a, {1, 0, 0}, 1).OnComplete([&] { ++completed; });
    Tweens::Scale(a, 2, 1).OnComplete([&] { ++completed; });
    Tween other = Tweens::Move(b, {1, 0, 0}, 1);
    Frames(30);
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    // Killing by game object reaches tweens that were started on its Transform, here the move and
    // the scale. The return value is the number of tweens ended.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 2); // the object's transform tweens belong to it
    EXPECT_FALSE(Tweens::IsTweening(a));
    const glm::vec3 frozen = a->position();
    Frames(60);
    EXPECT_EQ(a->position(), frozen);
    // The scale was going from 1 to 2 and stops at 1.5, its value at frame 30: a plain kill leaves
    // things where they are and calls no OnComplete.
    EXPECT_NEAR(a->localScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(b->position(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(other.IsActive());
}

// Targets match downwards only: killing the component ends its fade, but the move belongs to the
// Transform of the same object and goes on.
TEST_F(TweensTest, KillingAComponentTargetLeavesTheObjectsOtherTweens) {
    Transform* t = Make("sprite");
    auto* tinted = t->gameObject()->AddComponent<Tinted>();
    Tween fade = FadeAlpha(tinted, 0, 1);
    Tween move = Tweens::Move(t, {1, 1, 0}, 1);
    EXPECT_EQ(Tweens::Kill(tinted), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEnd) {
    Transform* t = Make("a");
    int completed = 0;
    Tweens::LocalMove(t, {4, 0, 0}, 1).SetDelay(2).OnComplete([&] { ++completed; });
    Frames(5);
    // Only 5 frames of the 2 s delay have passed, yet completing still writes the end value and
    // calls OnComplete once. The 200 frames that follow, about 3.3 s, outlast the 3 s the tween
    // would have taken, so a second completion would show up.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t->localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    Frames(200);
    EXPECT_EQ(completed, 1);
}

// Kill(t, true) runs completions while it is still going through the tweens, and here a completion
// starts two more on the same target. Those must be left out, or the kill would end work that was
// only just begun. The result of 1 shows that only the original tween was counted.
TEST_F(TweensTest, TweensMadeByCompletionsDuringAKillSurviveIt) {
    Transform* t = Make("a");
    Tween first, second;
    Tweens::LocalMoveX(t, 1, 1).OnComplete([&] {
        first = Tweens::LocalMoveY(t, 1, 1);
        second = Tweens::Scale(t, 2, 1);
    });
    Tweens::DelayedCall(1, [] {}).Kill(); // leaves a free slot further down the list
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweensTest, KillByIdCancelsItsGroup) {
    int done = 0;
    Tweens::DelayedCall(0.1f, [&] { ++done; }).SetId(7);
    Tweens::DelayedCall(0.1f, [&] { ++done; }).SetId(7);
    Tweens::DelayedCall(0.1f, [&] { done += 10; }).SetId(8);
    EXPECT_EQ(Tweens::KillById(7), 2);
    Frames(10);
    // The two calls of group 7 would add 1 each and the one of group 8 adds 10, so exactly 10
    // means that only group 8 fired.
    EXPECT_EQ(done, 10);
}

TEST_F(TweensTest, ATweenOfADestroyedTargetEndsSilently) {
    Transform* t = Make("doomed");
    int steps = 0, completed = 0;
    Tween move = Tweens::Move(t, {1, 0, 0}, 1).OnUpdate([&] { ++steps; }).OnComplete([&] { ++completed; });
    Tween fade = FadeAlpha(t->gameObject()->AddComponent<Tinted>(), 0, 0.5f).OnComplete([&] { ++completed; });
    Frames(10);
    Object::Destroy(t->gameObject());
    // Long enough for both the 1 s move and the 0.5 s fade to have finished, so a completion count
    // of 0 means they were dropped and not merely pending.
    Frames(100);
    EXPECT_EQ(steps, 10); // nothing ran after Destroy, not even in that frame
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TweensTest, ADelayedCallWithATargetIsDroppedWithIt) {
    GameObject* owner = GameObject::Create("owner");
    bool called = false;
    // A delayed call has no target of its own; SetTarget ties it to the owner's lifetime.
    // Destroyed after 5 frames, the owner takes the call with it before the 30 frames of delay are
    // over.
    Tweens::DelayedCall(0.5f, [&] { called = true; }).SetTarget(owner);
    Frames(5);
    Object::Destroy(owner);
    Frames(60);
    EXPECT_FALSE(called);
}

// The tween's progress doesn't depend on its target being active, so hiding an object neither
// pauses its tweens nor holds back their completion.
TEST_F(TweensTest, TweensOfAnInactiveObjectKeepRunning) {
    Transform* t = Make("hidden");
    t->gameObject()->SetActive(false);
    bool completed = false;
    Tweens::LocalMoveY(t, 3, 0.5f).OnComplete([&] { completed = true; });
    Frames(30);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->localPosition().y, 3);
}

// One row of the loop table: the settings, how long to run, and the state expected afterwards. A
// loop count of -1 repeats without end, and completed counts calls for the whole tween, not one
// for each pass.
struct LoopCase {
    int loops;
    LoopType type;
    int frames; // of 0.25 s, over a 1 s linear tween from 0 to 1
    float value;
    bool active;
    int completed;
};

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
    // Worked rows: Yoyo after 5 frames is at 1.25 s, a quarter into the way back, so 0.75. Two
    // Yoyo passes end at the start value 0, three end at 1. The 4001 frames are 1000.25 s, a
    // quarter into a fresh pass; 0.25 is exact in binary, so the sum of steps adds no error of its
    // own.
    const LoopCase cases[] = {
        {3, LoopType::Restart, 1, 0.25f, true, 0}, {3, LoopType::Restart, 6, 0.5f, true, 0},
        {3, LoopType::Restart, 12, 1, false, 1},   {2, LoopType::Yoyo, 2, 0.5f, true, 0},
        {2, LoopType::Yoyo, 5, 0.75f, true, 0},    {2, LoopType::Yoyo, 8, 0, false, 1},
        {3, LoopType::Yoyo, 12, 1, false, 1},      {-1, LoopType::Yoyo, 6, 0.5f, true, 0},
        {-1, LoopType::Yoyo, 9, 0.25f, true, 0},   {-1, LoopType::Restart, 4001, 0.25f, true, 0},
    };
    for (const auto& c : cases) {
        float value = -1;
        int completed = 0;
        Tween tween = Tweens::Value(0.0f, 1.0f, 1, [&](float v) { value = v; })
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completed; });
        Frames(c.frames, 0.25f);
        EXPECT_FLOAT_EQ(value, c.value) << c.loops << " loops, " << c.frames << " frames";
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops, " << c.frames << " frames";
        EXPECT_EQ(completed, c.completed) << c.loops << " loops, " << c.frames << " frames";
        // Endless and unfinished tweens would otherwise live on into the next row and write to
        // value and completed, which go out of scope here.
        tween.Kill();
    }
}

TEST_F(TweensTest, ALongFrameCrossesSeveralPassesAndHandsOnTheRest) {
    float value = -1, next = -1;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        Tweens::Value(0.0f, 1.0f, 1, [&](float v) { next = v; });
    });
    // Three passes of 0.5 s last 1.5 s. After 1.25 s there is 0.25 s left, so the following 0.5 s
    // frame ends the tween and gives its other 0.25 s to the one started on completion.
    Frames(1, 1.25f); // two and a half passes: the third, forward, is half done
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(1, 0.5f); // ends 0.25 s into the frame
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FLOAT_EQ(next, 0.25f);
}

TEST_F(TweensTest, CompleteOfAnEndlessLoopLandsOnTheEndValue) {
    float value = -1;
    int completed = 0;
    Tween tween = Tweens::Value(2.0f, 5.0f, 1, [&](float v) { value = v; })
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completed; });
    Frames(90);
    // At 1.5 s the tween is on its way back from 5 to 2. An endless loop has no last pass to land
    // on, so completing takes the end value 5, whatever the current direction.
    tween.Complete();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = Make("r", {1, 2, 0});
    Tweens::Move(t, {1, 1, 0}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(t->position(), glm::vec3(2, 3, 0));
}

TEST_F(TweensTest, RotationsTurnTheTransform) {
    Transform* spinner = Make("spinner");
    Transform* turner = Make("turner");
    Transform* reference = Make("reference");
    reference->SetLocalEulerAngles({30, 90, 10});
    // The angle itself is animated here. Interpolating between rotations would lose the two whole
    // turns, since 720 degrees is the same orientation as 0.
    Tweens::LocalRotateZ(spinner, 720, 1);
    Tweens::LocalRotate(turner, glm::vec3(30, 90, 10), 1);
    Frames(10);
    EXPECT_NEAR(spinner->localEulerAngles().z, 120, 1e-2f); // a sixth of two turns
    Frames(50);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(turner->localRotation(), reference->localRotation())), 1, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(spinner->localRotation(), glm::quat(1, 0, 0, 0))), 1, 1e-6f);
}

TEST_F(TweensTest, WorldRotationOfAChild) {
    Transform* parent = Make("parent");
    parent->SetLocalEulerAngles({0, 0, 45});
    Transform* child = Make("child");
    child->SetParent(parent);
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Rotate works in world space: under a parent turned by 45 degrees the child has to end at a
    // local 45 to face 90 in the world.
    Tweens::Rotate(child, end, 0.5f);
    Tweens::RotateZ(parent, 45, 0.5f); // the parent stays still: its end is where it is
    Frames(30);
    EXPECT_NEAR(std::abs(glm::dot(child->rotation(), end)), 1, 1e-6f);
}

TEST_F(TweensTest, ToAnimatesAnotherAreasPropertyAndStopsWithIt) {
    Transform* t = Make("sprite");
    auto* tinted = t->gameObject()->AddComponent<Tinted>();
    tinted->color = {0.2f, 0.4f, 0.6f, 1};
    int steps = 0;
    FadeAlpha(tinted, 0, 1).OnUpdate([&] { ++steps; });
    Frames(30);
    EXPECT_NEAR(tinted->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(tinted->color.r, 0.2f);
    Object::Destroy(tinted); // the component alone; the object lives on
    Frames(1);               // destroyed at the end of this frame: the tween already leaves it alone
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TweensTest, NumberAndColourValues) {
    glm::vec2 v2{};
    Color colour{};
    Tweens::Value(glm::vec2(0, 10), glm::vec2(10, 0), 1, [&](const glm::vec2& v) { v2 = v; });
    Tweens::Value(Color::Black(), Color::White(), 1, [&](const Color& c) {
        colour = c;
    }).SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(v2.x, 5, 1e-4f);
    EXPECT_NEAR(v2.y, 5, 1e-4f);
    // InQuad at half time is 0.5^2 = 0.25, applied to the way from black to white. Both colours
    // are opaque, so alpha stays at 1.
    EXPECT_NEAR(colour.g, 0.25f, 1e-5f);
    EXPECT_EQ(colour.a, 1);
}

TEST_F(TweensTest, CallbacksMayKillOrReplaceTheirOwnTween) {
    int steps = 0, completed = 0, replaced = 0;
    // The handle is declared before it is assigned because the callback captures it by reference
    // and uses it after the assignment.
    Tween self;
    self = Tweens::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] {
        if (++steps == 3) {
            self.Kill();
        }
    });
    Tween swap;
    // The callback replaces itself while it is running: the original runs on frame 1 only, and the
    // replacement takes over from frame 2.
    swap = Tweens::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] { swap.OnUpdate([&] { ++replaced; }); });
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        ++completed;
        // The 0.1 s tween ends on frame 6. KillAll(true) must not complete the caller a second
        // time, so completed stays at 1, and self, killed at its third step, gets no further
        // update.
        Tweens::KillAll(true); // completes the others from inside a completion
    });
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(replaced, 6); // frames 2 to 6, then once more when KillAll(true) completed it
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(swap.IsActive());
}

TEST_F(TweensTest, AnExceptionInACallbackIsLoggedAndStopsOnlyThatTween) {
    int steps = 0;
    Tween bad = Tweens::Value(0.0f, 1.0f, 1, [](float) {
                }).OnUpdate([] {
                      throw std::runtime_error("broken step");
                  }).SetTarget(GameObject::Create("Coin"));
    Tween good = Tweens::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] { ++steps; });
    Frames(5);
    // The message names the callback, the target object and the exception text. A count of 1 over
    // five frames shows that the failing tween ended at its first throw, while its neighbour got
    // its five steps.
    EXPECT_EQ(log.Count(LogLevel::Error, "exception in OnUpdate of a tween on Coin: broken step"), 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_EQ(steps, 5);
}

// An ended tween's handle must stay inert even after a new tween has taken over its slot. Killing,
// configuring or completing through the old handle may not reach the new one: an ease or loop
// count that leaked through would change the 0.5 expected after 30 frames.
TEST_F(TweensTest, AHandleOutlivesItsTweenSafely) {
    bool firstDone = false;
    Tween first = Tweens::DelayedCall(0.1f, [&] { firstDone = true; });
    Frames(10);
    ASSERT_TRUE(firstDone);
    float value = -1;
    Tween second = Tweens::Value(0.0f, 1.0f, 1, [&](float v) { value = v; }); // reuses the freed slot
    EXPECT_NE(first, second);
    first.Kill();
    first.SetEase(Ease::OutBounce).SetLoops(5).OnComplete([] { FAIL() << "ended tween called back"; });
    first.Complete();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-5f); // still linear, still one pass
    // A default-made handle refers to no tween and accepts the same calls without effect.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

TEST_F(TweensTest, BadInputIsReported) {
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_TRUE(log.HasError("Tweens::Move: no transform given"));
    bool done = false;
    // A negative duration is reported but doesn't cost the caller the callback: it fires on the
    // next frame, as if there were no wait.
    Tweens::DelayedCall(-1, [&] { done = true; });
    EXPECT_TRUE(log.HasError("a duration of -1 s is not valid"));
    Frames(1);
    EXPECT_TRUE(done);
}

// A plain TEST, so no fixture sets up the tween system. Makers then report an error and return an
// inactive handle, and killing simply finds nothing.
TEST(TweensWithoutSystem, MakersReportTheMissingSystem) {
    LogCapture log;
    Tween tween = Tweens::Value(0.0f, 1.0f, 1, [](float) {});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.HasError("no TweenSystem exists"));
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

} // namespace
