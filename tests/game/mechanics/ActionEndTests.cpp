/*
 * Plays the end sequences of ActionEnd frame by frame and checks what the character does and when
 * the stage is ended. The fixture builds a rigged character, a marker to walk to and a disabled
 * stage, and small builders make the steps of a list. A test fills a list, starts it with Win,
 * Lose, Die or StartScene, runs frames and reads the pose, the animation and the stage's IsOver
 * and LastOutcome. Times are counted in frames of 1/60 s, with a few frames of slack on each side
 * of a limit.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"

#include "game/mechanics/ActionEnd.h"
#include "game/mechanics/MechanicComponents.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <string>
#include <vector>

using game::ActionEnd;
using game::ActionType;
using game::StageController;
using game::TypeEnd;

namespace {

// A character with a skeleton, a marker to walk to, and the end-sequence component on its own
// object; the stage is not entered, only its End is exercised, through IsOver and LastOutcome.
class ActionEndTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Assets::SetRoot(GAME_ASSETS);
        engine::RegisterAnimComponents();
        game::RegisterMechanicComponents();
        game::GlobalController::StartSceneName = "Splash";
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        stage->SetEnabled(false);
        // Set by hand, since the stage is disabled and the sequences need an instance to report
        // their end to.
        StageController::Instance = stage;

        boy = engine::GameObject::Create("Boy");
        // The character stays inactive while its components are added and their fields filled, so
        // that both are complete when it is switched on. The skeleton is checked only after that.
        boy->SetActive(false);
        rig = boy->AddComponent<engine::SkeletonAnimation>();
        rig->player.skeletonData.Assign("skeletons/boy");
        bones = boy->AddComponent<game::BoneAnimController>();
        bones->RigData = rig;
        boy->SetActive(true);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with `marker`
        // and `end` still null.
        ASSERT_TRUE(rig->player.valid());

        marker = engine::GameObject::Create("Marker");
        marker->transform()->SetPosition({3, 4, 0});
        end = engine::GameObject::Create("Director")->AddComponent<ActionEnd>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Instance is static and outlives the fixture; left alone, it would still point to this
        // test's stage in the next one.
        StageController::Instance = nullptr;
    }

    // The marker is at (3, 4) and the character starts at the origin, so x goes from 0 to 3 and y
    // from 0 to 4 in `time` seconds.
    ActionType MoveStep(float time) const {
        ActionType step;
        step.TypeEnd = TypeEnd::Move;
        step.move.Obj = boy;
        step.move.destination = marker->transform();
        step.move.time = time;
        return step;
    }
    // `time` is how long the sequence stays on this step before the next one, whatever the length
    // of the animation.
    ActionType AnimStep(const char* anim, float time, bool loop = false) const {
        ActionType step;
        step.TypeEnd = TypeEnd::ActionAnim;
        step.anim.boneAnimController = bones;
        step.anim.animAction = anim;
        step.anim.time = time;
        step.anim.isLoop = loop;
        return step;
    }
    // `time` is how long the turn takes and `wait` how long the sequence holds before the next
    // step; the two are independent.
    ActionType TurnStep(float numY, float time, float wait) const {
        ActionType step;
        step.TypeEnd = TypeEnd::RotateY;
        step.rotateY.Obj = boy;
        step.rotateY.numY = numY;
        step.rotateY.time = time;
        step.rotateY.delayTime = wait;
        return step;
    }
    // Frames run until the stage is ended, or -1 after `limit` frames.
    int FramesUntilEnd(int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (stage->IsOver)
                return i;
        }
        return -1;
    }
    std::string Playing() const { return bones->CurrentAnimationName(); }
    // Reads the entry on track 0 directly, so an animation must have been started before.
    bool PlayingLoops() const { return rig->state()->GetCurrent(0)->loop; }

    engine::SceneManager scenes;
    StageController* stage = nullptr;
    engine::GameObject* boy = nullptr;
    engine::SkeletonAnimation* rig = nullptr;
    game::BoneAnimController* bones = nullptr;
    engine::GameObject* marker = nullptr;
    ActionEnd* end = nullptr;
};

// Names the entry point as a value, so that a table of cases can run the same checks on several
// sequences.
enum class Sequence { Win, Lose, Die };
void Start(ActionEnd* end, Sequence s) {
    if (s == Sequence::Win)
        end->Win();
    if (s == Sequence::Lose)
        end->Lose();
    if (s == Sequence::Die)
        end->Die();
}

TEST_F(ActionEndTest, EmptyListEndsTheStageRightAfterTheDelayEvenWithoutIsLast) {
    struct Case {
        Sequence sequence;
        StageController::Outcome outcome;
    };
    // Dying has no outcome of its own: it is expected to end the stage as a loss.
    for (Case c : {Case{Sequence::Win, StageController::Outcome::Win},
                   Case{Sequence::Lose, StageController::Outcome::Lose},
                   Case{Sequence::Die, StageController::Outcome::Lose}}) {
        SCOPED_TRACE(static_cast<int>(c.sequence));
        // IsOver and LastOutcome keep their values between rounds, so both are reset, or the
        // second round would start with the stage already over.
        stage->IsOver = false;
        StageController::LastOutcome = StageController::Outcome::None;
        end->delayTime = 0.5f;
        end->isLast = false;
        Start(end, c.sequence);
        // The delay of 0.5 s is 30 frames: at 28 the stage must still run, and at 32 it must be
        // over.
        Frames(28); // 0.47 s
        EXPECT_FALSE(stage->IsOver);
        Frames(4); // 0.53 s
        EXPECT_TRUE(stage->IsOver);
        EXPECT_EQ(StageController::LastOutcome, c.outcome);
    }
}

TEST_F(ActionEndTest, MoveStepEndsTheStageAfterItsTimeOnlyWhenLast) {
    for (bool last : {true, false}) {
        SCOPED_TRACE(last);
        stage->IsOver = false;
        // The first round leaves the character at the marker, and the halfway check needs the full
        // way again.
        boy->transform()->SetPosition({0, 0, 0});
        end->delayTime = 0.5f;
        end->isLast = last;
        end->ActionOrder = {MoveStep(2)};
        end->Win();
        // The delay takes 0.5 s, so 1 s of the 2 s move has passed and x is 1.5. The whole
        // sequence takes 2.5 s, which the next two samples, at 2.45 s and 2.55 s, enclose.
        Frames(90); // 1.5 s: halfway along the move
        EXPECT_NEAR(boy->transform()->position().x, 1.5f, 0.1f);
        Frames(57); // 2.45 s
        EXPECT_FALSE(stage->IsOver);
        Frames(6); // 2.55 s
        EXPECT_EQ(stage->IsOver, last);
        EXPECT_NEAR(boy->transform()->position().x, 3, 1e-4);
        EXPECT_NEAR(boy->transform()->position().y, 4, 1e-4);
        // Four more seconds show that a sequence that is not last does not end the stage late
        // either.
        Frames(240);
        EXPECT_EQ(stage->IsOver, last);
    }
    // The value comes from the first round, as the second never ends the stage.
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Win);
}

TEST_F(ActionEndTest, LossListPlaysItsStepsInOrderAndEndsWithALoss) {
    end->isLast = true;
    // The steps last 1 s and 0.5 s, so the animation changes at 1 s and the stage ends at 1.5 s.
    // The samples at 0.5 s, 1.2 s and 1.6 s fall clear of both moments.
    end->ActionLose = {AnimStep("sad", 1), AnimStep("lose", 0.5f, true)};
    end->Lose();
    Frames(30);
    EXPECT_EQ(Playing(), "sad");
    EXPECT_FALSE(PlayingLoops());
    Frames(42); // 1.2 s
    EXPECT_EQ(Playing(), "lose");
    EXPECT_TRUE(PlayingLoops());
    EXPECT_FALSE(stage->IsOver);
    Frames(24); // 1.6 s
    EXPECT_TRUE(stage->IsOver);
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Lose);
}

TEST_F(ActionEndTest, TurnWaitsItsDelayTimeNotItsDuration) {
    // The turn takes 1 s but has no wait, so "win" must start at once. At 1.5 degrees a frame the
    // turn is near 45 after 30 frames and has stopped at 90 by frame 70.
    end->ActionOrder = {TurnStep(90, 1, 0), AnimStep("win", 5)};
    end->Win();
    Frames(2);
    EXPECT_EQ(Playing(), "win"); // the next step has begun while the turn goes on
    Frames(28);                  // 0.5 s
    EXPECT_NEAR(boy->transform()->localEulerAngles().y, 45, 2);
    Frames(40);
    glm::vec3 euler = boy->transform()->localEulerAngles();
    EXPECT_NEAR(euler.y, 90, 0.01);
    EXPECT_NEAR(euler.x, 0, 0.01);
    EXPECT_NEAR(euler.z, 0, 0.01);
}

TEST_F(ActionEndTest, TurnClearsTheOtherAxes) {
    // The tilt of 30 degrees about z must be gone at the end, since the turn's target is (0, numY,
    // 0) and not an addition to the old angles.
    boy->transform()->SetLocalEulerAngles({0, 0, 30});
    end->isLast = true;
    end->ActionOrder = {TurnStep(-60, 0.5f, 0.5f)};
    end->Win();
    EXPECT_GT(FramesUntilEnd(), 0);
    glm::vec3 euler = boy->transform()->localEulerAngles();
    // The angle may be read back as 300 or as -60. The remainder folds whole turns away: 300 + 60
    // = 360 gives 0, and so does -60 + 60.
    EXPECT_NEAR(std::remainder(euler.y + 60, 360.0f), 0, 0.01);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.01);
}

TEST_F(ActionEndTest, MoveAndActionAlwaysLoopsAndWaitsForBothTimes) {
    ActionType step = MoveStep(1);
    step.TypeEnd = TypeEnd::MoveAndAction;
    // The animation is given as not looping, yet the check below expects it to loop in this kind
    // of step. The waits add up: 1 s for the move and 0.5 s for the animation, so the stage ends
    // at 1.5 s.
    step.anim = AnimStep("walk", 0.5f, false).anim;
    end->isLast = true;
    end->ActionOrder = {step};
    end->Win();
    Frames(1);
    EXPECT_EQ(Playing(), "walk");
    EXPECT_TRUE(PlayingLoops());
    Frames(84); // 1.42 s: the move is done, the wait is not
    EXPECT_NEAR(boy->transform()->position().x, 3, 1e-4);
    EXPECT_FALSE(stage->IsOver);
    Frames(6); // 1.52 s
    EXPECT_TRUE(stage->IsOver);
}

TEST_F(ActionEndTest, EmptyStepWaitsAFrameInTheWinListAndNoneInTheLossList) {
    end->isLast = true;
    end->delayTime = 0.25f;
    end->ActionOrder = {ActionType{}, ActionType{}};
    end->ActionLose = {ActionType{}, ActionType{}};
    end->Win();
    int winFrames = FramesUntilEnd();
    stage->IsOver = false;
    end->Lose();
    int loseFrames = FramesUntilEnd();
    // Without this, a loss that timed out would count as -1, and -1 + 2 could match a win that
    // ended on frame 1.
    ASSERT_GT(loseFrames, 0);
    // Both runs share the 0.25 s delay, so the difference is the two empty steps, at one frame
    // each in the win list.
    EXPECT_EQ(winFrames, loseFrames + 2);
}

TEST_F(ActionEndTest, DeathListPlaysOnlyAnimationSteps) {
    end->isLast = true;
    end->delayTime = 0.5f;
    // Neither step is an animation, so both are passed over without taking any time, and the stage
    // ends after the delay of 30 frames alone.
    end->ActionDie = {MoveStep(2), TurnStep(90, 1, 1)};
    end->Die();
    int frames = FramesUntilEnd();
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Lose);
    EXPECT_EQ(boy->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_NEAR(boy->transform()->localEulerAngles().y, 0, 1e-4);

    stage->IsOver = false;
    end->delayTime = 0;
    // Of the three steps only the 1 s animation counts. One frame is used up by the check on
    // "die", which leaves about 59 of the 60.
    end->ActionDie = {MoveStep(2), AnimStep("die", 1), MoveStep(2)};
    end->Die();
    Frames(1);
    EXPECT_EQ(Playing(), "die");
    frames = FramesUntilEnd();
    EXPECT_GE(frames, 57);
    EXPECT_LE(frames, 62);
    EXPECT_EQ(boy->transform()->position(), glm::vec3(0, 0, 0));
}

TEST_F(ActionEndTest, OpeningStopsAtItsNextStepOnceTheLevelIsWonAndNeverEndsTheStage) {
    end->isLast = true;
    end->ActionStart = {AnimStep("idle", 1, true), MoveStep(0.5f), AnimStep("surprise", 1)};
    end->StartScene();
    Frames(1);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_EQ(end->RunningCoroutines(), 1u);
    Frames(30);
    // The flag is raised halfway through the first step. That step still runs its 1 s; the
    // sequence looks at the flag before the next one and stops there, so "surprise" is never
    // played.
    game::GamePlayController::isWin = true;
    Frames(60);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_EQ(end->RunningCoroutines(), 0u);
    EXPECT_EQ(boy->transform()->position(), glm::vec3(0, 0, 0)); // moves are not played in the opening

    // The flag is static, so it is cleared for the second run, and the test leaves it cleared.
    game::GamePlayController::isWin = false;
    end->StartScene();
    // 70 frames are 1.17 s: "surprise" is due at 1 s if the move is skipped, but only at 1.5 s if
    // its 0.5 s were waited for.
    Frames(70);
    EXPECT_EQ(Playing(), "surprise");
    Frames(120);
    EXPECT_FALSE(stage->IsOver);

    // An empty opening does not end the stage, unlike an empty win, loss or death list.
    end->ActionStart.clear();
    end->StartScene();
    Frames(5);
    EXPECT_FALSE(stage->IsOver);
}

TEST_F(ActionEndTest, MissingReferenceStopsTheSequenceWithoutAStageCall) {
    struct Case {
        Sequence sequence;
        const char* field;
    };
    for (Case c :
         {Case{Sequence::Win, "move.destination"}, Case{Sequence::Lose, "rotateY.Obj"},
          Case{Sequence::Die, "anim.boneAnimController"}, Case{Sequence::Win, "anim.boneAnimController"}}) {
        SCOPED_TRACE(c.field);
        // Each round starts from "idle", so that "walk" at the end comes from this round and not
        // from the one before.
        bones->PlayAnim("idle", true);
        ActionType broken = MoveStep(0.5f);
        broken.move.destination = nullptr;
        if (c.sequence == Sequence::Lose)
            broken = TurnStep(90, 0.5f, 0.5f), broken.rotateY.Obj = nullptr;
        // Death lists play nothing but animation steps, so the animation controller is the only
        // reference whose absence they can report.
        if (c.sequence == Sequence::Die || std::string(c.field) == "anim.boneAnimController") {
            broken = AnimStep("win", 0.5f);
            broken.anim.boneAnimController = nullptr;
        }
        // The broken step stands between two good ones: "walk" must have played and "run" must
        // not. The list would take under a second of step time, and 120 frames leave room for
        // "run" to show if the sequence went on.
        std::vector<ActionType> steps{AnimStep("walk", 0.2f), broken, AnimStep("run", 0.2f)};
        end->isLast = true;
        end->ActionOrder = end->ActionLose = end->ActionDie = steps;
        // A capture for each round, so that an error from an earlier case cannot satisfy the
        // checks on this one.
        engine::LogCapture log;
        Start(end, c.sequence);
        Frames(120);
        EXPECT_EQ(Playing(), "walk");
        EXPECT_FALSE(stage->IsOver);
        EXPECT_EQ(end->RunningCoroutines(), 0u);
        EXPECT_TRUE(log.HasError(c.field));
        EXPECT_TRUE(log.HasError("Director"));
    }
}

TEST_F(ActionEndTest, DeactivatedObjectStopsTheSequenceWithoutAStageCall) {
    end->isLast = true;
    end->ActionOrder = {MoveStep(1), AnimStep("win", 1)};
    end->Win();
    Frames(30);
    // Half a second in, the move is halfway and the sequence is waiting for it. Switching the
    // object off ends the sequence, so neither "win" nor the end of the stage follows.
    end->gameObject()->SetActive(false);
    Frames(180);
    EXPECT_FALSE(stage->IsOver);
    EXPECT_NE(Playing(), "win");
    EXPECT_NEAR(boy->transform()->position().x, 3, 1e-4); // the started move goes on by itself
}

TEST_F(ActionEndTest, SequencesOfSeveralComponentsRunSideBySide) {
    // This component is not marked as last, so its own end after 0.5 s (30 frames) leaves the
    // stage running; the stage ends with the 1 s move of `end`.
    auto* other = engine::GameObject::Create("Other")->AddComponent<ActionEnd>();
    other->ActionOrder = {AnimStep("win", 0.5f)};
    end->isLast = true;
    end->ActionOrder = {MoveStep(1)};
    other->Win();
    end->Win();
    Frames(35); // the other has finished its step; the stage waits for the last one
    EXPECT_FALSE(stage->IsOver);
    EXPECT_EQ(Playing(), "win");
    Frames(30);
    EXPECT_TRUE(stage->IsOver);
}

TEST_F(ActionEndTest, LevelDataBuildsTheStepsAndBindsTheEntryPoints) {
    const char* level = R"({"objects": [{"id": "root", "name": "Level", "children": [
        {"id": "spot", "name": "Spot", "transform": {"position": [-2, 1, 0]}},
        {"id": "cat", "name": "Cat"},
        {"id": "end", "name": "CatEnd", "components": [{"type": "ActionEnd", "delayTime": 0.25, "isLast": true,
          "ActionOrder": [{"TypeEnd": "Move", "move": {"Obj": "#cat", "destination": "#spot", "time": 0.5}},
                          {"TypeEnd": "RotateY", "rotateY": {"Obj": "#cat", "numY": 180, "time": 0.1, "delayTime": 0.1}}]}]}
    ]}]})";
    auto result = engine::SceneLoader::LoadText(level, "level.json");
    // No problems means that "#cat" and "#spot" were resolved and the field names known to the
    // loader.
    ASSERT_EQ(result.problems, 0);
    // The loaded tree is moved into the active scene, so that its components are run by the frames
    // that follow; `root` is the pointer to use from here on.
    engine::GameObject* root = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
    auto* loaded = root->transform()->Find("CatEnd")->gameObject()->GetComponent<ActionEnd>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->ActionOrder.size(), 2u);
    EXPECT_EQ(loaded->ActionOrder[1].TypeEnd, TypeEnd::RotateY);
    EXPECT_FLOAT_EQ(loaded->ActionOrder[1].rotateY.numY, 180);
    Frames(1);
    loaded->Win();
    int frames = FramesUntilEnd();
    // 0.85 s is 51 frames. The turn counts with its wait of 0.1 s.
    EXPECT_GE(frames, 50); // 0.25 + 0.5 + 0.1 s
    EXPECT_LE(frames, 54);
    engine::Transform* cat = root->transform()->Find("Cat");
    EXPECT_NEAR(cat->position().x, -2, 1e-4);
    EXPECT_NEAR(cat->position().y, 1, 1e-4);
}

} // namespace
