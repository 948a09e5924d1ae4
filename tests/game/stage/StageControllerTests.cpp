/*
 * Drives the stage controller through wins, losses, restarts, skips and exits, and checks what
 * each leaves in the saved data, the global state and the event logs. The fixture first sets up
 * the root object with its analytics and attribution controllers, then the level controller, then
 * the stage controller, running frames in between. Tests set the static level index and the saved
 * list of won levels, call the stage controller as the game would, and run enough frames for
 * delayed steps to finish before they look at the results.
 */
#include "engine/core/LogCapture.h"
#include "engine/data/SceneManager.h"

#include "../GameFixture.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

using namespace game;

namespace {

class Stage : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.AddSystem(&scenes);
        GlobalController::StartSceneName = "Splash"; // the process came through the splash
        root = MakeRoot();
        analytics = root->AddComponent<AnalyticsController>();
        attribution = root->AddComponent<AttributionController>();
        Frames(1);
        auto* levels = engine::GameObject::Create("Levels");
        levelController = levels->AddComponent<LevelController>();
        engine::PlayerPrefs::SetInt("PlayerEntered", 1);
        GlobalController::CurrentStage = StageScreen::Home; // entry shows the home screen, starts nothing
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        Frames(3);
    }
    // Returns the live data by reference, so a test's edits are what the controllers read next.
    GameData& Data() { return DataController::Instance->Data; }
    // Plays a win of the given level from start to finish. End ignores a level that is already
    // over, so IsOver is cleared first to let one test win several times. The frames must cover
    // the whole delayed sequence, or the checks would run before progress is recorded.
    void Win(int level) {
        GlobalController::CurrentLevelIndex = level;
        stage->IsOver = false;
        stage->End(true);
        Frames(160); // 1.5 + 0.5 s and the result sequence
    }
    // Owned by the fixture; the world is handed a pointer to it.
    engine::SceneManager scenes;
    engine::GameObject* root = nullptr;
    AnalyticsController* analytics = nullptr;
    AttributionController* attribution = nullptr;
    LevelController* levelController = nullptr;
    StageController* stage = nullptr;
};

// The answer is the number after the first unbroken run, which starts at the lowest won level and
// not at 1: {2, 3} gives 4. Duplicates do not break the run, so {1, 1, 2} gives 3, and a gap ends
// it, so {3, 5, 2, 1} gives 4. The call also leaves the saved list sorted.
TEST_F(Stage, NextLevelInOrderFollowsTheFirstRunOfWonLevels) {
    struct Case {
        std::vector<int> won;
        int next;
    } cases[] = {{{1}, 2}, {{1, 1, 2}, 3}, {{3, 5, 2, 1}, 4}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
                 {{}, 1},  {{2, 3}, 4}};
    for (const auto& c : cases) {
        Data().Levels = c.won;
        EXPECT_EQ(levelController->GetNextLevelInOrder(), c.next);
        EXPECT_TRUE(std::is_sorted(Data().Levels.begin(), Data().Levels.end()));
    }
    // In testing mode the won list is ignored: it still holds {2, 3}, yet the result is the
    // current level plus one.
    root->GetComponent<GlobalController>()->ForTesting = true;
    GlobalController::CurrentLevelIndex = 7;
    EXPECT_EQ(levelController->GetNextLevelInOrder(), 8);
}

TEST_F(Stage, LevelNumbersWrapOntoTheTemplates) {
    // Templates count from 1, so level 120 with 40 templates gives 40 and not 0, while 41 starts
    // again at 1. A limit of 0 leaves the number as it is.
    struct Case {
        int level, limit, expected;
    } cases[] = {{40, 40, 40}, {41, 40, 1}, {120, 40, 40}, {1, 40, 1}, {7, 0, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelController::TemplateNumber(c.level, c.limit), c.expected) << c.level;
    }
}

TEST_F(Stage, TheFirstWinOfLevelOneIsRecordedAgainAndLoggedAndMovesOn) {
    Win(1);
    // The list holds level 1 before any win, so the first real win adds a second 1. That earlier
    // entry must not make this win count as a replay, or nothing would be logged.
    EXPECT_EQ(Data().Levels, (std::vector<int>{1, 1}));
    EXPECT_EQ(Data().LevelIndex, 2);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 2);
    EXPECT_TRUE(analytics->Logged("level_complete"));
    EXPECT_TRUE(analytics->Logged("complete_level_001"));
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].values,
              (game::AttributionController::Values{{"af_level", "001"}, {"af_currency", "USD"}}));
}

// Level 3 is already in the list, so no completion is logged, and the player goes to 6, the end of
// the run 1 to 5, instead of 4.
TEST_F(Stage, AReplayedWinLogsNothingAndGoesToTheFirstLevelNotWon) {
    Data().Levels = {1, 2, 3, 4, 5};
    Win(3);
    EXPECT_FALSE(analytics->Logged("level_complete"));
    EXPECT_EQ(Data().LevelIndex, 6);
    EXPECT_EQ(GlobalController::ReplayCount, 0);
}

TEST_F(Stage, EveryTenthLevelLogsItsOwnAttributionEvent) {
    Data().Levels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Win(10);
    // The ordinary completion event comes first, and the one for the tenth level follows it.
    ASSERT_EQ(attribution->events().size(), 2u);
    EXPECT_EQ(attribution->events()[1].name, "af_level_achieved_10");
}

TEST_F(Stage, OnlyTheFirstOutcomeOfALevelCounts) {
    GlobalController::CurrentLevelIndex = 1;
    stage->End(true);
    // This call comes while the win is still being processed; it must neither replace the outcome
    // nor log a failure.
    stage->End(false);
    Frames(160);
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Win);
    EXPECT_FALSE(analytics->Logged("level_fail"));
    EXPECT_EQ(Data().LevelIndex, 2);
}

TEST_F(Stage, ALossChangesNoProgressAndReportsTheReplays) {
    GlobalController::CurrentLevelIndex = 4;
    GlobalController::ReplayCount = 2;
    stage->End(false);
    Frames(90);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 4);
    // The failure count is the second parameter of the event before the last one, so logging
    // another event after a loss would shift this index.
    EXPECT_EQ(analytics->events()[analytics->events().size() - 2].parameters[1].value,
              game::AnalyticsParameter::Value{std::int64_t{2}}); // failcount
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DataController::dataName()));
}

TEST_F(Stage, RestartWithTheSavedLevelReplaysItsNumber) {
    stage->useSavedLevel = true;
    stage->mapIndex = 2;
    stage->Restart();
    EXPECT_EQ(GlobalController::ReplayingLevel, 2);
    EXPECT_EQ(GlobalController::ReplayCount, 1);
    // A different current level shows that StartLevel takes its number from the pending replay.
    GlobalController::CurrentLevelIndex = 9;
    stage->StartLevel();
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 2);
}

TEST_F(Stage, SkippingCountsTheFurthestLevelAsPassed) {
    Data().LevelIndex = 5;
    GlobalController::CurrentLevelIndex = 5;
    stage->SkipLevel();
    EXPECT_EQ(Data().Levels, (std::vector<int>{1, 5}));
    EXPECT_EQ(Data().LevelIndex, 6);
    EXPECT_FALSE(stage->showingInter);
    // Skipping an older level moves one step on, from 2 to 3, but must not pull the furthest level
    // back from 9.
    Data().LevelIndex = 9;
    GlobalController::CurrentLevelIndex = 2;
    stage->SkipLevel();
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 3);
    EXPECT_EQ(Data().LevelIndex, 9);
}

TEST_F(Stage, TheSpecialOfferIsDueEveryThirdLevelFromSix) {
    for (auto [index, due] :
         std::vector<std::pair<int, bool>>{{3, false}, {6, true}, {7, false}, {9, true}}) {
        Data().LevelIndex = index;
        stage->CheckWillShowSpecialLevelPopup();
        EXPECT_EQ(stage->willShowSpecialPopupIfAny, due) << index;
    }
}

TEST_F(Stage, ASpecialIndexOutsideTheCatalogueLoadsNothing) {
    GlobalController::CurrentLevelType = LevelType::Special;
    // One index below zero, zero itself, and one past the end: each must leave both the loaded
    // prefab and the level in play empty, without a crash in SetUpLevel.
    for (int index : {-1, 0, 5}) {
        GlobalController::CurrentLevelSpecialIndex = index;
        levelController->LoadLevel(index, 5, false);
        EXPECT_EQ(levelController->LoadedLevel, nullptr);
        levelController->SetUpLevel();
        EXPECT_FALSE(levelController->Level);
    }
}

TEST_F(Stage, RestartOfASpecialLevelWithTheSavedLevelKeepsItsIndexForTheNextStart) {
    stage->useSavedLevel = true;
    GlobalController::CurrentLevelType = LevelType::Special;
    stage->mapIndex = 2; // special catalogue index 2
    stage->Restart();
    EXPECT_EQ(GlobalController::ReplayingLevel, 2);
    stage->StartLevel();
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 2);
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Special);
}

TEST_F(Stage, WithoutASelectorTheSelectorButtonsLeaveTheLevelAlone) {
    // Captures the log so the expected errors can be checked; a refused call must leave IsStart
    // and the current screen untouched.
    engine::LogCapture log;
    StageController::IsStart = true;
    GlobalController::CurrentStage = StageScreen::InGame;
    stage->ShowLevelSpecialSelector();
    stage->GetBackToLevelSelector();
    EXPECT_TRUE(StageController::IsStart);
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
    EXPECT_TRUE(log.HasError("No special-level selector in this scene"));
    EXPECT_TRUE(log.HasError("No level selector in this scene"));
}

// Winning only sets the earnings aside; the coins are added by the first exit that succeeds. Each
// round resets the coins, wins level 3 again, leaves one way for 25 coins, then tries all three
// exits to show that nothing is paid twice.
TEST_F(Stage, AWonLevelPaysItsCoinsOnceWhicheverWayThePlayerLeaves) {
    const std::pair<const char*, void (*)(StageController&)> exits[] = {
        {"Next", [](StageController& s) { s.Next(); }},
        {"Home", [](StageController& s) { s.GetBackHome(); }},
        {"closing the game", [](StageController& s) { s.PayEarning(); }},
    };
    for (const auto& [way, leave] : exits) {
        Data().Coin = 0;
        Win(3);
        EXPECT_EQ(Data().Coin, 0) << way << ": paid as the player leaves";
        engine::LogCapture log; // no selector here: that way out is refused and pays nothing
        stage->GetBackToLevelSelector();
        EXPECT_EQ(Data().Coin, 0) << way;
        leave(*stage);
        EXPECT_EQ(Data().Coin, 25) << way;
        stage->Next();
        stage->GetBackHome();
        stage->PayEarning();
        EXPECT_EQ(Data().Coin, 25) << way << ", then every other way out";
    }
}

// Shorter numbers are padded with zeros, and longer ones are not cut.
TEST_F(Stage, LevelTextHasAtLeastThreeDigits) {
    EXPECT_EQ(StageController::LevelText(7), "007");
    EXPECT_EQ(StageController::LevelText(1234), "1234");
}

} // namespace
