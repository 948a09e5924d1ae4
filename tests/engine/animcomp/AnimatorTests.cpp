/*
 * Runs an Animator inside a small world and checks what its clips do to other objects. A
 * controller written as JSON moves a child's transform, fades the sprite and calls a method on a
 * listener; parameters and Play choose the state. The hero is put together while inactive and
 * switched on last, when the Animator ties its curves to objects. After that, the tests step the
 * clock and the world together in frames of 1/60 second.
 */
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The win curves are straight lines, since their slopes match their end values: t seconds in, the
// arm's x is 2t and the alpha is 1 - t. The transition from "*" applies in any state, and its
// duration of 0 switches at once without a blend.
const char* kController = R"({
  "parameters": [ { "name": "Win", "type": "trigger" }, { "name": "Sad", "type": "bool" } ],
  "clips": {
    "idle": { "loop": true, "length": 1, "curves": {
        "Arm/transform.position.x": [ { "time": 0, "value": 0, "in": 0, "out": 0 }, { "time": 1, "value": 0, "in": 0, "out": 0 } ] } },
    "win": { "length": 1, "curves": {
        "Arm/transform.position.x": [ { "time": 0, "value": 0, "in": 2, "out": 2 }, { "time": 1, "value": 2, "in": 2, "out": 2 } ],
        "color.a": [ { "time": 0, "value": 1, "in": -1, "out": -1 }, { "time": 1, "value": 0, "in": -1, "out": -1 } ] },
      "events": [ { "time": 0.5, "function": "OnEventState", "int": 7 } ] }
  },
  "layers": [ { "name": "Base", "defaultState": "idle00",
      "states": [ { "name": "idle00", "clip": "idle" }, { "name": "win00", "clip": "win" } ],
      "transitions": [ { "from": "*", "to": "win00", "duration": 0, "conditions": [ { "parameter": "Win" } ] } ] } ]
})";

// Receives clip events.
class Listener : public Behaviour {
public:
    std::vector<int> events;
    // The clip event finds its target by the method name given here and passes its "int" as n. A
    // name that differs from the one in the JSON would leave events empty.
    void Reflect(FieldVisitor& v) override {
        v.Method("OnEventState", [this](int n) { events.push_back(n); });
    }
};

class AnimatorComponent : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Listener>("Listener");
        Time::Reset();
        root = GameObject::Create("Hero");
        // Kept inactive until the arm and the controller are in place. Curves are matched to
        // objects on activation, so an arm created later would be reported as missing.
        root->SetActive(false);
        arm = GameObject::Create("Arm", root->transform());
        sprite = root->AddComponent<SpriteRenderer>();
        listener = root->AddComponent<Listener>();
        animator = root->AddComponent<Animator>();
        animator->controller.Set(AnimatorController::LoadFromString(kController, "hero.controller.json"),
                                 "hero");
        root->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the world runs, so each frame sees its own time step. 30
            // frames make half a second.
            Time::Advance(1.0f / 60);
            world.Frame();
        }
    }
    World world;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* sprite = nullptr;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorComponent, ATriggerSwitchesStateAndTheClipDrivesChildTransformsColourAndEvents) {
    Frames(10);
    EXPECT_NEAR(arm->transform()->localPosition().x, 0, 1e-5);
    animator->SetTrigger("Win");
    // A trigger reads as true from the moment it is set until a transition uses it up.
    EXPECT_TRUE(animator->GetBool("Win"));
    Frames(30);
    EXPECT_FALSE(animator->GetBool("Win")); // consumed by the transition
    // Half a second into win gives x = 1 and alpha 0.5. One frame moves x by about 0.033, so the
    // tolerance allows for the frame in which the switch happens.
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
    // Two more frames take the clip clearly past its event at 0.5, which must have fired exactly
    // once.
    Frames(2);
    EXPECT_EQ(listener->events, (std::vector<int>{7}));
}

TEST_F(AnimatorComponent, PlayJumpsToANormalizedTimeAndStopPlaybackHoldsThePose) {
    animator->Play("win00", 0, 0.25f);
    // No frame has run since Play, so Play itself must apply the pose: a quarter of the clip gives
    // 2 * 0.25 = 0.5.
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.5f, 1e-4);
    animator->StopPlayback();
    Frames(20);
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.5f, 1e-4);
    animator->StartPlayback();
    Frames(15);
    // 15 frames add 0.25 seconds to the held 0.25, so x is 1. The 20 stopped frames must not
    // count, and being a single frame off would already exceed the tolerance.
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 0.02f);
}

TEST_F(AnimatorComponent, DisablingResetsTheStateUnlessAskedToKeepIt) {
    animator->Play("win00", 0, 0.5f);
    // Switching off and on again goes back to the default state, unless keepAnimatorStateOnDisable
    // is set first, as below.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->machine()->GetCurrentStateInfo(0).state->name, "idle00");
    animator->keepAnimatorStateOnDisable = true;
    animator->Play("win00", 0, 0.5f);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->machine()->GetCurrentStateInfo(0).state->name, "win00");
}

TEST_F(AnimatorComponent, UnknownPropertiesAndStatesAreReported) {
    LogCapture log;
    auto* other = GameObject::Create("Other");
    other->SetActive(false);
    auto* a = other->AddComponent<Animator>();
    a->controller.Set(AnimatorController::LoadFromString(kController, "hero.controller.json"), "hero");
    // This object has no child named Arm, so activating it reports the curve it cannot place.
    other->SetActive(true);
    EXPECT_TRUE(log.HasError("animator property Arm/transform.position.x has no object on Other"));
    a->Play("fly00");
    EXPECT_TRUE(log.HasError("Animator on Other has no state fly00"));
}

} // namespace
