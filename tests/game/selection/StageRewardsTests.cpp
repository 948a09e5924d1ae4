/*
 * Starts and ends levels through the stage controller and checks the coins, ads, saved progress
 * and level that follow. Win ends a level without starting it, while StartMainLevel starts one and
 * waits until an offer would have opened. Progress lives in the saved Data() and in static
 * GlobalController fields, so the tests set these before the call they check. The later tests
 * follow a special level from the index where it is due, through the offer and the cover, to its
 * entry in the played list.
 */
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"

#include "SelectionFixture.h"
#include "game/selection/BonusCoinButton.h"
#include "game/selection/UISpecialLevelOffer.h"

#include <set>

using namespace game;

namespace {

class Rewards : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // The amounts belong together: 25 for the win plus the bonus of 50 makes the 75 of
        // earningX. The coin checks below count on this sum.
        LoadScene(
            R"("LevelLimit": 20, "SpecialLevelLimit": 5, "earning": 25, "earningX": 75, "BonusEarning": 50)");
    }
    void Win(int level) {
        GlobalController::CurrentLevelIndex = level;
        // Cleared so that a level can be ended here even after another has ended in the same test.
        stageController->IsOver = false;
        stageController->End(true);
        Frames(160); // 1.5 + 0.5 s and the result sequence
    }
    // Plays the main level at the saved index as the stage starts it on the main road.
    void StartMainLevel(int index) {
        Data().LevelIndex = GlobalController::CurrentLevelIndex = index;
        // The type is static and may still be Special from a level played earlier in the test.
        GlobalController::CurrentLevelType = LevelType::Main;
        stageController->StartLevel();
        Frames(60); // the level start and the offer's delay
    }
    UISpecialLevelOffer* TheOffer() { return Screen<UISpecialLevelOffer>("SpecialLevelOffer"); }
};

TEST_F(Rewards, TheBonusVideoPaysTheExtraCoinsOnceSavesAndKeepsTheNextInterstitialAway) {
    Win(2);
    stageController->WatchAdsEarnX();
    ASSERT_EQ(ads.videos, std::vector<std::string>{"BonusCoin"});
    EXPECT_EQ(Data().Coin, 0); // not paid yet
    ads.Pay();
    EXPECT_EQ(Data().Coin, 50);
    // The coins must be in the stored record as soon as the video pays, before the player leaves
    // the result screen.
    EXPECT_NE(Saved().find("\"Coin\":50"), std::string::npos);
    EXPECT_FALSE(stageController->showingInter);
    stageController->WatchAdsEarnX(); // once per level
    stageController->EarnRewardX();
    EXPECT_EQ(Data().Coin, 50);

    // Runs the three ways out one after another on the same win. None may place an interstitial
    // after the bonus video, and the win's own 25 coins are added only once: 50 + 25 = 75.
    for (auto exit : {&StageController::Restart, &StageController::GetBackHome, &StageController::Next}) {
        (stageController->*exit)();
    }
    EXPECT_TRUE(ads.interstitials.empty());
    EXPECT_EQ(Data().Coin, 75); // the win's earning and its bonus: earningX
}

TEST_F(Rewards, WithoutTheBonusTheNextLevelPlacesItsInterstitial) {
    Win(2);
    stageController->Next();
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"NextLevel"});
    EXPECT_EQ(Data().Coin, 25);
}

TEST(BonusCoinLabel, NamesTheMultipleWhenTheTotalIsOne) {
    auto text = [](int earning, int earningX, int bonus) {
        auto [key, args] = BonusCoinButton::ButtonLabel(earning, earningX, bonus);
        return engine::StringTable::Format(key, args);
    };
    // 75 / 25 is exactly 3, so the label names the multiple. 60 / 25 is 2.4 and an earning of 0
    // has no multiple, so both of those name the bonus coins instead.
    EXPECT_EQ(text(25, 75, 50), "\u00D73 coins");
    EXPECT_EQ(text(25, 60, 35), "+35 coins");
    EXPECT_EQ(text(0, 75, 50), "+50 coins");
}

TEST_F(Rewards, ALevelChosenInTheSelectorStartsAfterAReloadAndItsWinGoesToTheFirstLevelNotWon) {
    Data().LevelIndex = 20;
    // Level 12 is the only gap below 20. Once it is won, the first level not won is 20, so play
    // goes on there and not at 13.
    Data().Levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
    // A leftover replay, which the forced start has to reset to 0.
    GlobalController::ReplayingLevel = 7;
    stageController->ForceStartLevel(12);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 12);
    EXPECT_EQ(GlobalController::ReplayingLevel, 0);
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);
    EXPECT_TRUE(StageController::IsStart);
    Win(12);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 20);
    EXPECT_EQ(Data().LevelIndex, 20);
}

TEST_F(Rewards, ASpecialLevelChosenByNumberPlaysItsCatalogueEntryInPlaceOfTheLevelThere) {
    StartMainLevel(4);
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject()->name(), "MainLevel");
    // The argument is one-based: 1 picks catalogue entry 0, as the index checks below show.
    stageController->ForceStartLevelSpecial(1);
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject()->name(), "SpecialA");
    EXPECT_EQ(levels->transform()->childCount(), 1); // the main level is gone
    EXPECT_EQ(GlobalController::CurrentLevelSpecialIndex, 0);
    EXPECT_EQ(stageController->mapIndex, 0);
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Special);
}

TEST_F(Rewards, TheOfferOpensOnceAtTheStartOfTheLevelWhereItIsDueAndPlaysItsLevel) {
    // Created before the first level start, so the count at the end covers each offer made in the
    // whole test.
    engine::LogCapture log;
    // Neither level has an offer: 3 comes before the first one at 6, and 7 is not a multiple of 3.
    StartMainLevel(3);
    StartMainLevel(7);
    EXPECT_FALSE(TheOffer()->IsShown());

    StartMainLevel(6);
    ASSERT_TRUE(TheOffer()->IsShown());
    EXPECT_EQ(TheOffer()->levelAvatar->sprite.path(), "art/levels/special_1/thumb");
    EXPECT_TRUE(log.HasInfo("Special level 1 offered"));

    TheOffer()->PlaySpecialLevel(); // its video paid
    Frames(15);
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject()->name(), "SpecialA");
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Special);

    Win(6); // as the special level
    stageController->Next();
    // Leaving the won special level records its zero-based index. That entry keeps the offer away
    // when level 6 starts again below.
    EXPECT_EQ(Data().ListLevelSpecialPlayed, std::vector<int>{0});
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);
    StartMainLevel(6); // the scene after the reload: the offer does not come again
    EXPECT_FALSE(TheOffer()->IsShown());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "offered"), 1);
}

TEST_F(Rewards, ASkippedOfferLetsTheLevelGoOn) {
    StartMainLevel(6);
    ASSERT_TRUE(TheOffer()->IsShown());
    TheOffer()->Skip();
    Frames(15);
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject()->name(), "MainLevel");
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);
}

TEST_F(Rewards, TheOfferedLevelComesInCatalogueOrderThenAtRandomAmongTheUnplayed) {
    // Five special levels: the order runs out at index 15 (3 x 5).
    ASSERT_EQ(stageController->listLevelSpecialIndexes, (std::vector<int>{0, 1, 2, 3, 4}));
    struct Case {
        int index;
        std::vector<int> played;
        // Offers fall on multiples of 3 from 6 on, so 6, 9 and 12 give entries 0, 1 and 2. The
        // last case shows that an entry already played yields -1 and is not replaced by another
        // one.
        int expected;
    } cases[] = {{6, {}, 0}, {9, {}, 1}, {12, {}, 2}, {7, {}, -1}, {4, {}, -1}, {9, {1}, -1}};
    for (const auto& c : cases) {
        Data().LevelIndex = c.index;
        Data().ListLevelSpecialPlayed = c.played;
        EXPECT_EQ(stageController->GetRandomSpecialLevelID(), c.expected) << c.index;
    }
    Data().LevelIndex = 15;
    Data().ListLevelSpecialPlayed = {0, 1, 2};
    std::set<int> seen;
    // With two candidates at even odds, 40 draws miss one of them about once in 2^39 runs, so the
    // exact comparison below is stable.
    for (int i = 0; i < 40; ++i)
        seen.insert(stageController->GetRandomSpecialLevelID());
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    Data().ListLevelSpecialPlayed = {0, 1, 2, 3, 4};
    EXPECT_EQ(stageController->GetRandomSpecialLevelID(), -1);
}

} // namespace
