/*
 * Checks when touch input counts as ready: a stage must be registered and not over, and a level
 * controller must hold a live level. Each test assembles just the pieces it needs with the Make
 * helpers and asks IsReady after each change. The stage is reached through a static instance,
 * which the fixture empties after each test.
 */
#include "engine/data/SceneManager.h"

#include "game/stage/LevelController.h"
#include "game/stage/SingleLevelController.h"
#include "game/stage/StageController.h"
#include "game/stage/TouchController.h"
#include "tests/game/GameFixture.h"

using game::StageController;
using game::TouchController;

namespace {

class TouchControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::GlobalController::StartSceneName = "Splash";
        touch = engine::GameObject::Create("Touch")->AddComponent<TouchController>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The static pointer would otherwise carry over, and the case without a stage relies on
        // finding it empty.
        StageController::Instance = nullptr;
    }
    // The stage controller registered but not entered: only its IsOver flag is used.
    StageController* MakeStage() {
        auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        // Disabled straight after creation so that it does not run its normal entry; End can still
        // be called on it directly to set IsOver.
        stage->SetEnabled(false);
        StageController::Instance = stage;
        return stage;
    }
    game::LevelController* MakeLevels() {
        return engine::GameObject::Create("Levels")->AddComponent<game::LevelController>();
    }
    game::SingleLevelController* MakeLevel() {
        return engine::GameObject::Create("Level")->AddComponent<game::SingleLevelController>();
    }

    engine::SceneManager scenes;
    TouchController* touch = nullptr;
};

TEST_F(TouchControllerTest, ReadyOnlyWhileALevelIsPlayed) {
    EXPECT_FALSE(touch->IsReady()); // no level controller
    StageController* stage = MakeStage();
    game::LevelController* levels = MakeLevels();
    EXPECT_FALSE(touch->IsReady()); // home screen: no level
    levels->Level = MakeLevel();
    EXPECT_TRUE(touch->IsReady());
    stage->End(true);
    EXPECT_FALSE(touch->IsReady()); // the level is over
}

TEST_F(TouchControllerTest, NotReadyWhenTheLevelIsCleared) {
    MakeStage();
    game::LevelController* levels = MakeLevels();
    game::SingleLevelController* level = MakeLevel();
    levels->Level = level;
    EXPECT_TRUE(touch->IsReady());
    engine::Object::Destroy(level->gameObject()); // back to a selector
    // Gives the destruction a frame to take effect, after which the controller's reference to the
    // level must no longer count as a level.
    Frames(1);
    EXPECT_FALSE(touch->IsReady());
}

TEST_F(TouchControllerTest, NotReadyWithoutAStage) {
    MakeLevels()->Level = MakeLevel();
    EXPECT_FALSE(touch->IsReady());
}

TEST_F(TouchControllerTest, IsTheSingleInstance) {
    EXPECT_EQ(TouchController::Instance(), touch);
    auto* second = engine::GameObject::Create("Touch2");
    second->AddComponent<TouchController>();
    // The second component gets a frame to start up, and must not take over the instance from the
    // first.
    Frames(1);
    EXPECT_EQ(TouchController::Instance(), touch);
}

} // namespace
