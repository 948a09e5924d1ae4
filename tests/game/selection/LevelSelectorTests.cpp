#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "SelectionFixture.h"
#include "game/ads/NativeAdsObject.h"
#include "game/selection/LevelItem.h"
#include "game/selection/LevelSelectorUI.h"
#include "game/selection/LevelSelectorWidget.h"
#include "game/widgets/UIButton.h"

using namespace game;

namespace {

class LevelSelector : public SelectionFixture {
protected:
    // The scene must be loaded before the lookup, because Screen searches below the game screen
    // that LoadScene finds. A failed assertion here also keeps the test body from running with a
    // null selector.
    void SetUp() override {
        SelectionFixture::SetUp();
        LoadScene();
        selector = Screen<LevelSelectorUI>("LevelSelector");
        ASSERT_NE(selector, nullptr);
    }
    // Levels count from 1 and the list from 0, so level 13 is entry 12. A level outside the list
    // throws instead of reading past its end.
    LevelItem& Card(int level) { return *selector->listLevels.at(static_cast<size_t>(level - 1)); }
    // An unset mark counts as not shown. Only the mark's own flag is read, so the result does not
    // depend on whether the screen around it is active.
    static bool Shown(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }
    // The names of the grid's cards in grid order: "3" for level 3, "ad" for a native ad card.
    std::vector<std::string> GridOrder() {
        // Children that are neither kind of card are left out, so the result compares just the
        // order of levels and ads.
        std::vector<std::string> order;
        for (const auto& child : selector->grid->children()) {
            if (auto* card = child->GetComponent<LevelItem>())
                order.push_back(std::to_string(card->level));
            else if (child->GetComponent<NativeAdsObject>())
                order.push_back("ad");
        }
        return order;
    }
    LevelSelectorUI* selector = nullptr;
};

TEST_F(LevelSelector, CardsShowPassedCurrentAndLockedLevelsAndTheNextOneCanBeBoughtWithAVideo) {
    Data().LevelIndex = 12;
    Data().Levels = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}; // 7 was skipped over
    ui->ShowLevelSelector();
    Frames(2);
    ASSERT_EQ(selector->listLevels.size(), 20u);
    // Level 7 lies below the current level but is missing from Levels, so it must be locked and
    // disabled like the levels ahead. Level 13 is locked too, yet it is the one card that offers
    // the video.
    for (int level = 1; level <= 20; ++level) {
        LevelItem& card = Card(level);
        const bool passed = level < 12 && level != 7;
        EXPECT_EQ(Shown(card.checkMark), passed) << level;
        EXPECT_EQ(Shown(card.currentMark), level == 12) << level;
        EXPECT_EQ(Shown(card.lockMark), !passed && level != 12) << level;
        EXPECT_EQ(card.buttonScript->enabled(), passed || level == 12) << level;
        EXPECT_EQ(card.buttonPlayNow->gameObject()->activeSelf(), level == 13) << level;
        EXPECT_EQ(card.txtLevel->text, "Lv." + std::to_string(level));
        EXPECT_EQ(card.avatar->sprite.path(), "art/ui/selection/thumbs/level_" + std::to_string(level));
    }
}

TEST_F(LevelSelector, NativeAdCardsFollowLevelOneAndEveryRateLevelsFromThere) {
    // With a rate of 6 the ads follow levels 1, 7, 13 and 19, that is 1 plus each multiple of 6
    // within the 20 levels.
    selector->nativeAppearanceRate = 6;
    ui->ShowLevelSelector();
    EXPECT_EQ(GridOrder(), (std::vector<std::string>{"1",  "ad", "2",  "3",  "4",  "5",  "6",  "7",
                                                     "ad", "8",  "9",  "10", "11", "12", "13", "ad",
                                                     "14", "15", "16", "17", "18", "19", "ad", "20"}));
    // No ad network in this scene: every ad card shows its cover.
    for (const auto& card : selector->listNativeAdsObject)
        EXPECT_TRUE(card->noAdCover->activeSelf());
    // A rate of zero still gives the first position its ad, but position 6, which a rate of 6
    // would serve, gets none. The rule therefore has to handle zero apart from any division by the
    // rate.
    EXPECT_TRUE(LevelSelectorUI::NativeCardAfter(0, 0));
    EXPECT_FALSE(LevelSelectorUI::NativeCardAfter(6, 0));
}

TEST_F(LevelSelector, WithForTestingEveryLevelIsPassedAndPlayable) {
    global->ForTesting = true;
    // Level 5 would normally carry the current mark and level 6 the video button; the testing flag
    // must override both, with no won levels set here.
    Data().LevelIndex = 5;
    ui->ShowLevelSelector();
    for (int level = 1; level <= 20; ++level) {
        LevelItem& card = Card(level);
        EXPECT_TRUE(Shown(card.checkMark) && card.buttonScript->enabled()) << level;
        EXPECT_FALSE(Shown(card.currentMark) || Shown(card.lockMark) ||
                     card.buttonPlayNow->gameObject()->activeSelf())
            << level;
    }
}

TEST_F(LevelSelector, ASecondShowKeepsTheCardsRefreshesThemAndBringsTheCurrentLevelIntoView) {
    Data().LevelIndex = GlobalController::CurrentLevelIndex = 16;
    Data().Levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    ui->ShowLevelSelector();
    Frames(40);
    // Keeps the addresses of the cards, so the second show can be checked for reusing the same
    // objects and not just for producing the same number.
    std::vector<LevelItem*> first;
    for (const auto& card : selector->listLevels)
        first.push_back(card.get());
    auto* view = dynamic_cast<engine::RectTransform*>(selector->scroll->viewport.get());
    // Corner 0 supplies the lower edge and corner 1 the upper one. A card counts as in view only
    // when it fits entirely between the viewport's edges, with one unit of tolerance for rounding.
    auto inView = [&](int level) {
        const auto viewCorners = view->GetWorldCorners();
        const auto cardCorners =
            dynamic_cast<engine::RectTransform*>(Card(level).transform())->GetWorldCorners();
        return cardCorners[0].y >= viewCorners[0].y - 1 && cardCorners[1].y <= viewCorners[1].y + 1;
    };
    EXPECT_TRUE(inView(16));
    // Level 1 being out of view shows that the list really scrolled; otherwise level 16 could pass
    // simply because everything fits.
    EXPECT_FALSE(inView(1));

    ui->HideLevelSelector();
    Frames(20);
    EXPECT_FALSE(selector->gameObject()->activeSelf());
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::Home);
    Data().LevelIndex = GlobalController::CurrentLevelIndex = 2;
    // Moves the list away from its start, so level 2 can only be in view if the second show
    // scrolls to it.
    selector->scroll->content->SetAnchoredPosition({0, 1500});
    ui->ShowLevelSelector();
    Frames(40);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the first one's
    // size.
    ASSERT_EQ(selector->listLevels.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(selector->listLevels[i].get(), first[i]);
    EXPECT_TRUE(Shown(Card(2).currentMark));
    EXPECT_TRUE(inView(2));
}

TEST_F(LevelSelector, ThePlayNowVideoStartsTheNextLevelOnlyWhenItPays) {
    Data().LevelIndex = GlobalController::CurrentLevelIndex = 4;
    ui->ShowLevelSelector();
    Card(5).WatchAdsPlayNow();
    ASSERT_EQ(ads.videos, std::vector<std::string>{"UnlockNewLevel"});
    // Letting time pass without payment shows that neither asking for the video nor waiting is
    // enough to start the level.
    AfterCover();
    EXPECT_EQ(Data().LevelIndex, 4); // not paid (yet): nothing starts
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 4);
    EXPECT_TRUE(selector->gameObject()->activeSelf());

    // No frame runs between the payment and these checks: progress, its saved copy, the current
    // level and the stage must all change within the callback. Only the closing of the screen is
    // given time.
    ads.Pay();
    EXPECT_EQ(Data().LevelIndex, 5);
    EXPECT_NE(Saved().find("\"LevelIndex\":5"), std::string::npos);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 5);
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
    EXPECT_TRUE(StageController::IsStart);
    Frames(20);
    EXPECT_FALSE(selector->gameObject()->activeSelf());
}

TEST_F(LevelSelector, BackGoesHomeFromTheHomeScreenAndBackIntoPlayFromALevel) {
    ui->ShowLevelSelector();
    // The same Close call has two destinations. Here the selector was opened from the home screen,
    // so it returns there; below it was reached from a level, so it resumes play.
    selector->Close();
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::Home);
    EXPECT_FALSE(StageController::IsStart);

    GlobalController::CurrentLevelIndex = 3;
    stageController->GetBackToLevelSelector();
    AfterCover();
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::LevelSelector);
    // The stage changes immediately, but the level is checked only after the cover has run. The
    // assertion protects the read of the level number from a missing level.
    selector->Close();
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->CurrentLevel, 3);
}

TEST_F(LevelSelector, ThePickerStepsParsesAndPlaysTheSelectedLevel) {
    // The picker is used without showing the selector, so its methods must work while the screen
    // is hidden.
    auto* picker = Screen<LevelSelectorUI>("LevelSelector")->levelPicker->GetComponent<LevelSelectorWidget>();
    ASSERT_NE(picker, nullptr);
    struct Case {
        // Steps are held at level 1 from below: 3 - 5 gives -2 and becomes 1, while 7 + 3 stays
        // 10.
        int selected, alter, expected;
    } cases[] = {{3, -5, 1}, {1, 1, 2}, {1, -1, 1}, {7, 3, 10}};
    for (const auto& c : cases) {
        picker->selectedLevel = c.selected;
        picker->OnLevelAlter(c.alter);
        EXPECT_EQ(picker->selectedLevel, c.expected) << c.selected << " " << c.alter;
    }
    picker->OnLevelInput("12");
    EXPECT_EQ(picker->selectedLevel, 12);
    // Text that is not a number selects 0, which is not a level. The value is left that way until
    // loading raises it to 1, so the progress record never receives the 0.
    picker->OnLevelInput("twelve");
    EXPECT_EQ(picker->selectedLevel, 0);
    picker->LoadSelectedLevel();
    EXPECT_EQ(picker->selectedLevel, 1);
    EXPECT_EQ(Data().LevelIndex, 1);
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 1);
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
}

TEST(LevelItemState, TheCardTable) {
    // Level 4 is missing on purpose, to separate "below the current level" from "won".
    const std::vector<int> passed = {1, 2, 3, 5};
    struct Case {
        // `index` is the current level. With 6, only level 7 can offer the video. Being current
        // takes precedence over having been won, as the row for 5 and 5 shows, and testing makes
        // even level 9 passed and playable.
        int level, index;
        bool testing;
        LevelItem::State expected; // current, passed, locked, playable, playNow
    } cases[] = {
        {2, 6, false, {false, true, false, true, false}},
        {6, 6, false, {true, false, false, true, false}},
        {4, 6, false, {false, false, true, false, false}}, // below the current level, never won
        {7, 6, false, {false, false, true, false, true}},  // the next level
        {8, 6, false, {false, false, true, false, false}},
        {5, 5, false, {true, false, false, true, false}}, // won before and current again
        {9, 6, true, {false, true, false, true, false}},
    };
    // The flags are compared one by one, so a failure names both the flag and the level.
    for (const auto& c : cases) {
        LevelItem::State s = LevelItem::StateOf(c.level, c.index, passed, c.testing);
        EXPECT_EQ(s.current, c.expected.current) << c.level;
        EXPECT_EQ(s.passed, c.expected.passed) << c.level;
        EXPECT_EQ(s.locked, c.expected.locked) << c.level;
        EXPECT_EQ(s.playable, c.expected.playable) << c.level;
        EXPECT_EQ(s.playNow, c.expected.playNow) << c.level;
    }
}

} // namespace
