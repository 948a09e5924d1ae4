/*
 * Checks how a character controller picks, triggers, pauses and gives up its animation, on a small
 * hero built in code with six animator states and two bones that carry bodies and colliders. SetUp
 * builds the hero afresh for each test. The tests then call the controller and compare two views
 * of the result: what it remembers in CurrentAnim or CurrentTrigger, and what the state machine is
 * really in. Tests that need a fall or a running clock step frames before they look.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld3D.h"

#include "game/characters/CharAnimController.h"
#include "tests/game/GameFixture.h"

#include <set>
#include <string>

namespace {

using game::CharacterAnimationState;

// All six states share one clip that holds x at 0, so only the state names tell them apart. The
// Win transition starts from any state and has no duration, so a trigger left pending would pull
// the machine into win00.
const char* kController = R"({
  "parameters": [ { "name": "Win", "type": "trigger" } ],
  "clips": {
    "pose": { "loop": true, "length": 1, "curves": {
        "transform.position.x": [ { "time": 0, "value": 0, "in": 0, "out": 0 }, { "time": 1, "value": 0, "in": 0, "out": 0 } ] } }
  },
  "layers": [ { "name": "Base", "defaultState": "idle00",
      "states": [ { "name": "idle00", "clip": "pose" }, { "name": "idle01", "clip": "pose" },
                  { "name": "idle02", "clip": "pose" }, { "name": "idlesad00", "clip": "pose" },
                  { "name": "run00", "clip": "pose" }, { "name": "win00", "clip": "pose" } ],
      "transitions": [ { "from": "*", "to": "win00", "duration": 0, "conditions": [ { "parameter": "Win" } ] } ] } ]
})";

class CharAnimControllerTest : public GameFixture {
protected:
    // The hero stays inactive while it is put together, so the animator has its controller data
    // and the controller has its animator before either becomes active. OnValidate with refresh
    // set runs once the bones exist, and only then is rootRigid taken from ragdollRigids, which
    // must not be empty at that point. The fixed seed makes random picks repeat from run to run.
    void SetUp() override {
        GameFixture::SetUp();
        world.AddSystem(&physics);
        engine::Random::Seed(7);
        hero = engine::GameObject::Create("Hero");
        hero->SetActive(false);
        animator = hero->AddComponent<engine::Animator>();
        animator->controller.Set(
            engine::AnimatorController::LoadFromString(kController, "hero.controller.json"), "hero");
        controller = hero->AddComponent<game::CharAnimController>();
        controller->anim = animator;
        for (const char* part : {"Hips", "Arm"}) {
            auto* bone = engine::GameObject::Create(part, hero->transform());
            bone->transform()->SetLocalPosition({0, 5, 0});
            bone->AddComponent<engine::Rigidbody>();
            bone->AddComponent<engine::BoxCollider>();
        }
        hero->SetActive(true);
        controller->refresh = true;
        controller->OnValidate();
        controller->rootRigid = controller->ragdollRigids[0];
    }
    // Asks the machine itself for the state of layer 0, independently of the controller's
    // CurrentAnim.
    std::string Playing() const { return animator->machine()->GetCurrentStateInfo(0).state->name; }

    engine::PhysicsWorld3D physics;
    engine::GameObject* hero = nullptr;
    engine::Animator* animator = nullptr;
    game::CharAnimController* controller = nullptr;
};

TEST_F(CharAnimControllerTest, VariantNamesAreTheLowerCaseStateWithTwoDigits) {
    EXPECT_EQ(game::CharAnimController::VariantName(CharacterAnimationState::IdleSad, 0), "idlesad00");
    EXPECT_EQ(game::CharAnimController::VariantName(CharacterAnimationState::Surprise, 2), "surprise02");
    EXPECT_EQ(game::CharAnimController::VariantName(CharacterAnimationState::Jump, 12), "jump12");
}

TEST_F(CharAnimControllerTest, PlayAnimPicksEveryVariantAndFallsBackToTheFirst) {
    controller->characterAnims[0].NumAnims = 3;
    std::set<std::string> played;
    // If the three variants are equally likely, 60 picks miss one with a chance of about 3 *
    // (2/3)^60, under one in a billion, so the set should end up with all three names.
    for (int i = 0; i < 60; ++i) {
        controller->PlayAnim(CharacterAnimationState::Idle, 1.5f);
        EXPECT_EQ(Playing(), controller->CurrentAnim);
        played.insert(controller->CurrentAnim);
    }
    EXPECT_EQ(played, (std::set<std::string>{"idle00", "idle01", "idle02"}));
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);

    // Entry 4 belongs to IdleSad. Counts of 0 and 1 both lead to variant 00, so an entry with no
    // count still plays something.
    for (int count : {0, 1}) {
        controller->characterAnims[4].NumAnims = count;
        controller->PlayAnim(CharacterAnimationState::IdleSad);
        EXPECT_EQ(controller->CurrentAnim, "idlesad00");
        EXPECT_EQ(Playing(), "idlesad00");
    }
    controller->PlayAnim("run00", 2);
    EXPECT_EQ(Playing(), "run00");
    EXPECT_EQ(controller->CurrentAnim, "idlesad00"); // by name: not remembered

    // Ten frames would carry a running one-second clip about 0.17 further at normal speed, so a
    // reading still at 0.5 shows that the clock is held.
    controller->PauseAnimAt("win00", 0.5f);
    Frames(10);
    EXPECT_EQ(Playing(), "win00");
    EXPECT_NEAR(animator->machine()->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(CharAnimControllerTest, TriggerIsSetOnceUntilConsumedAndResetByTheNextPlay) {
    controller->TriggerAnim("Win", 2);
    EXPECT_EQ(controller->CurrentTrigger, "Win");
    EXPECT_TRUE(animator->GetBool("Win"));
    // Emptied by hand so that a second write by TriggerAnim would show.
    controller->CurrentTrigger = "";
    controller->TriggerAnim("Win", 3); // still pending: not set nor remembered again
    EXPECT_EQ(controller->CurrentTrigger, "");
    // The new speed is taken over even though the pending trigger is left alone.
    EXPECT_FLOAT_EQ(animator->speed, 3);

    // Put back so that the controller again remembers the trigger that is still pending when
    // PlayAnim runs.
    controller->CurrentTrigger = "Win";
    controller->PlayAnim(CharacterAnimationState::Run);
    EXPECT_FALSE(animator->GetBool("Win"));
    Frames(3);
    EXPECT_EQ(Playing(), "run00"); // the reset trigger no longer fires the transition
    // Three frames of 1/60 s make 0.05 s, the pace of speed 1 and not of the 3 that TriggerAnim
    // left behind.
    EXPECT_NEAR(animator->machine()->GetCurrentStateInfo(0).time, 3.0f / 60, 1e-4f); // and the clock runs
}

TEST_F(CharAnimControllerTest, DisableAnimatorHandsOverToPhysicsAndPlayAnimTakesBack) {
    for (auto& body : controller->ragdollRigids) {
        EXPECT_TRUE(body->isKinematic());
    }
    for (auto& collider : controller->ragdollColliders) {
        EXPECT_TRUE(collider->isTrigger());
    }
    controller->DisableAnimator();
    EXPECT_FALSE(animator->enabled());
    // A third of a second of free fall gives roughly -3.3 under earth-like gravity, well past the
    // -1 asked for below.
    Frames(20);
    for (auto& body : controller->ragdollRigids) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_LT(body->velocity().y, -1); // falling
    }
    for (auto& collider : controller->ragdollColliders) {
        EXPECT_FALSE(collider->isTrigger());
    }

    // PlayAnim alone has to undo the whole handover: animator on, bodies kinematic and at rest,
    // colliders back to triggers.
    controller->PlayAnim(CharacterAnimationState::Idle);
    EXPECT_TRUE(animator->enabled());
    for (auto& body : controller->ragdollRigids) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FLOAT_EQ(body->velocity().y, 0);
    }
    for (auto& collider : controller->ragdollColliders) {
        EXPECT_TRUE(collider->isTrigger());
    }
}

TEST_F(CharAnimControllerTest, ResetTransformKeepsOnlyTheRootYaw) {
    engine::Transform* root = controller->rootRigid->transform();
    root->SetLocalEulerAngles({30, 40, 20});
    controller->PlayAnim(CharacterAnimationState::Idle);
    // Without the reset flag PlayAnim leaves the tilt of the root as it was.
    EXPECT_NEAR(root->localEulerAngles().x, 30, 1e-3f);
    // The last argument asks for the reset: 30, 40, 20 becomes 0, 40, 0, so the hero stands
    // upright but still faces the same way.
    controller->PlayAnim(CharacterAnimationState::Idle, 1, 0, 0, true);
    EXPECT_NEAR(root->localEulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(root->localEulerAngles().y, 40, 1e-3f);
    EXPECT_NEAR(root->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(CharAnimControllerTest, WithoutAnimatorNothingHappens) {
    controller->anim = nullptr;
    controller->PlayAnim(CharacterAnimationState::Win);
    controller->TriggerAnim("Win");
    controller->PauseAnimAt("win00", 0.5f);
    EXPECT_EQ(controller->CurrentAnim, "");
    EXPECT_EQ(controller->CurrentTrigger, "");
    // The fixture keeps its own pointer to the animator, so the machine can still be read after
    // the controller has lost its reference.
    EXPECT_EQ(Playing(), "idle00");
}

TEST_F(CharAnimControllerTest, AuthoringRefreshLabelsOneEntryPerState) {
    // Cut to three entries so that OnValidate has to grow the list back to one per state, ten in
    // all, without losing the count already set in entry 1.
    controller->characterAnims.resize(3);
    controller->characterAnims[1].NumAnims = 4;
    controller->OnValidate();
    ASSERT_EQ(controller->characterAnims.size(), 10u);
    EXPECT_EQ(controller->characterAnims[4].Name, "State IdleSad");
    EXPECT_EQ(controller->characterAnims[9].Name, "State Jump");
    EXPECT_EQ(controller->characterAnims[1].NumAnims, 4);
    // Still the two bones from SetUp: running OnValidate again does not list them twice.
    EXPECT_EQ(controller->ragdollRigids.size(), 2u);
    EXPECT_FALSE(controller->refresh);
}

} // namespace
