/*
 * Runs a piece that the player finishes by tapping or scaling, inside a small hand-made stage and
 * level. A tap goes to the press handler, which counts while the stage is started and not over;
 * reaching the goal marks the piece done and switches its reward on. A scale goal is noticed
 * during a frame instead of on a press. The stage is shared through a static pointer, which set-up
 * fills and tear-down clears.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Assets.h"

#include "game/characters/BoneAnimController.h"
#include "game/mechanics/TypePlay.h"
#include "game/mechanics/ZoomToScale.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"
#include "tests/game/GameFixture.h"

using namespace game;

namespace {

class TapPiece : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Assets::SetRoot(GAME_ASSETS);
        engine::RegisterAnimComponents();
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        stage->SetEnabled(false);
        StageController::Instance = stage;
        StageController::IsStart = true;
        auto* level = engine::GameObject::Create("Level");
        // Inactive while it is wired, so that activation below finds the piece with its list
        // filled.
        level->SetActive(false);
        gameplay = level->AddComponent<GamePlayController>();
        piece = engine::GameObject::Create("Clock", level->transform())->AddComponent<TypePlay>();
        reward = engine::GameObject::Create("Reward", level->transform());
        reward->SetActive(false);
        piece->lstEnable = {engine::Ref<engine::GameObject>(reward)};
        level->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Cleared after the base tear-down, which still runs with the instance set; left alone,
        // the pointer would carry this test's stage into the next one.
        StageController::Instance = nullptr;
    }
    StageController* stage = nullptr;
    GamePlayController* gameplay = nullptr;
    TypePlay* piece = nullptr;
    engine::GameObject* reward = nullptr;
};

TEST_F(TapPiece, CompletesAtItsTapLimitAndRunsItsCompletionStep) {
    struct Case {
        int limit, tapsToWin;
    } cases[] = {{1, 1}, {3, 3}, {0, 1}, {-2, 1}};
    // One piece serves all cases, so its count, the done and win flags and the reward are put back
    // first. Limit 3 gives two taps that do not complete and a third that does; 0 and -2 complete
    // on the first tap, like 1.
    for (const auto& c : cases) {
        piece->timeTapLimit = c.limit;
        piece->countTap = 0;
        piece->isDone = false;
        GamePlayController::isWin = false;
        reward->SetActive(false);
        for (int i = 1; i < c.tapsToWin; ++i) {
            piece->OnMouseDown();
            EXPECT_FALSE(piece->isDone) << c.limit;
        }
        piece->OnMouseDown();
        EXPECT_TRUE(piece->isDone) << c.limit;
        EXPECT_TRUE(reward->activeSelf()) << c.limit;
    }
}

TEST_F(TapPiece, TapsOutsideLivePlayOrOnOtherGesturesCountNothing) {
    // One condition is broken at a time and then restored, so a count of 0 has one cause.
    StageController::IsStart = false;
    piece->OnMouseDown();
    EXPECT_EQ(piece->countTap, 0);
    StageController::IsStart = true;
    stage->IsOver = true;
    piece->OnMouseDown();
    EXPECT_EQ(piece->countTap, 0);
    stage->IsOver = false;
    piece->typesPlay = TypesPlay::Dragging;
    piece->OnMouseDown();
    EXPECT_EQ(piece->countTap, 0);
}

TEST_F(TapPiece, ACompletionPlaysTheActionOnceThenLoopsTheCompleteAnimation) {
    auto* boy = engine::GameObject::Create("Boy");
    boy->SetActive(false);
    auto* rig = boy->AddComponent<engine::SkeletonAnimation>();
    rig->player.skeletonData.Assign("skeletons/boy");
    auto* bones = boy->AddComponent<BoneAnimController>();
    bones->RigData = rig;
    boy->SetActive(true);
    piece->boneAnim = bones;
    piece->actionAnim = "surprise";
    piece->completeAnim = "win";
    piece->SetDone();
    EXPECT_EQ(bones->CurrentAnimationName(), "surprise");
    // Long enough for the one-shot action to run out and the looping animation to take over.
    Frames(240);
    EXPECT_EQ(bones->CurrentAnimationName(), "win");
    EXPECT_TRUE(rig->state()->GetCurrent(0)->loop);
}

TEST_F(TapPiece, AScaleGoalNeedsBothAxesAndSwitchesItsPinchOff) {
    auto* zoom = piece->gameObject()->AddComponent<ZoomToScale>();
    piece->typesPlay = TypesPlay::ScaleUp;
    piece->limitScale = 2;
    piece->zoomToScale = zoom;
    // x is past the limit of 2 and y is not; later y at exactly 2 is enough, so the limit itself
    // counts.
    piece->transform()->SetLocalScale({2.5f, 1.5f, 1});
    Frames(1);
    EXPECT_FALSE(piece->isDone);
    EXPECT_TRUE(zoom->enabled());
    piece->transform()->SetLocalScale({2.5f, 2.0f, 1});
    Frames(1);
    EXPECT_TRUE(piece->isDone);
    EXPECT_FALSE(zoom->enabled());
}

} // namespace
