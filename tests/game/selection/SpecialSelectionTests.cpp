/*
 * Drives the special-level selector, the ButtonShowSpecialLevels figure and the special-level
 * offer, checking what they show and which level they start. The two fixtures load a scene and
 * fetch their screen in SetUp; a test then writes progress through Data() before it shows or
 * refreshes the selector, because that is when the cards take up their state. A video works in two
 * steps: the watch call only records its placement in ads.videos, and the reward follows at
 * ads.Pay(). A level start also has to pass AfterCover() before levels->Level can be checked.
 */
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "SelectionFixture.h"
#include "game/selection/ButtonShowSpecialLevels.h"
#include "game/selection/LevelSpecialItem.h"
#include "game/selection/LevelSpecialSelectorUI.h"
#include "game/selection/UISpecialLevelOffer.h"
#include "game/widgets/UIButton.h"

#include <algorithm>

using namespace game;

namespace {

class SpecialSelector : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        LoadScene(R"("LevelLimit": 20, "SpecialLevelLimit": 5)");
        selector = Screen<LevelSpecialSelectorUI>("SpecialSelector");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use selector
        // without a null check.
        ASSERT_NE(selector, nullptr);
    }
    // Takes the one-based level number, so Card(1) is listLevels[0]. Card(0) would wrap to a huge
    // index, which at() rejects with an exception.
    LevelSpecialItem& Card(int level) { return *selector->listLevels.at(static_cast<size_t>(level - 1)); }
    static bool Shown(engine::GameObject* object) { return object && object->activeSelf(); }
    bool PlayNow(int level) { return Shown(Card(level).buttonPlayNow->gameObject()); }
    bool Alert(int level) { return Shown(Card(level).txtAlert->gameObject()); }
    LevelSpecialSelectorUI* selector = nullptr;
};

TEST_F(SpecialSelector, EachSpecialLevelOpensAtItsMilestoneThroughAVideo) {
    Data().LevelIndex = 7;
    ui->ShowSpecialLevelSelector();
    ASSERT_EQ(selector->listLevels.size(), 5u);
    for (int level = 1; level <= 5; ++level) {
        LevelSpecialItem& card = Card(level);
        EXPECT_EQ(card.levelUnlock, 3 * level);
        EXPECT_EQ(card.txtAlert->text, "Unlock at level " + std::to_string(3 * level));
        EXPECT_EQ(card.txtLevel->text, "Special " + std::to_string(level));
        // The milestones are 3, 6, 9, 12 and 15. With the saved index at 7 only the first two are
        // reached, so cards 1 and 2 offer the video and cards 3 to 5 show the alert.
        EXPECT_EQ(PlayNow(level), level <= 2) << level;
        EXPECT_EQ(Alert(level), level >= 3) << level;
        // Reaching a milestone does not remove the lock: that takes having played the level. Until
        // then the card's own button stays disabled too, and the play-now button is the way in.
        EXPECT_TRUE(Shown(card.lockMark) && !Shown(card.checkMark)) << level;
        EXPECT_FALSE(card.buttonScript->enabled()) << level;
    }
    EXPECT_EQ(Card(1).avatar->sprite.path(), "art/levels/special_1/thumb");

    // Exactly at a milestone the level can be played; once played its card plays it directly.
    Data().LevelIndex = 9;
    // The played list holds zero-based indexes, so 0 stands for Card(1).
    Data().ListLevelSpecialPlayed = {0};
    selector->Refresh();
    EXPECT_TRUE(PlayNow(3) && !Alert(3));
    EXPECT_TRUE(Shown(Card(1).checkMark) && !Shown(Card(1).lockMark) && !PlayNow(1));
    EXPECT_TRUE(Card(1).buttonScript->enabled());
}

// The flag gives each card the look of a played one, whatever the saved progress: check mark and
// enabled button, with no lock, video button or alert.
TEST_F(SpecialSelector, WithForTestingEverySpecialLevelIsPlayable) {
    global->ForTesting = true;
    ui->ShowSpecialLevelSelector();
    for (int level = 1; level <= 5; ++level) {
        LevelSpecialItem& card = Card(level);
        EXPECT_TRUE(Shown(card.checkMark) && card.buttonScript->enabled()) << level;
        EXPECT_FALSE(Shown(card.lockMark) || Shown(card.currentMark) || PlayNow(level) || Alert(level))
            << level;
    }
}

TEST_F(SpecialSelector, ThePlayNowVideoStartsTheSpecialLevelWhenItPays) {
    Data().LevelIndex = 3;
    ui->ShowSpecialLevelSelector();
    Card(1).WatchAdsPlayNow();
    EXPECT_EQ(ads.videos, std::vector<std::string>{"UnlockSpecialLevel"});
    // Waiting here gives a start that came too early the time to show itself; without it the next
    // check could pass merely because the cover was still running.
    AfterCover();
    EXPECT_FALSE(levels->Level);
    ads.Pay();
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject()->name(), "SpecialA");
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Special);
    EXPECT_EQ(GlobalController::CurrentLevelSpecialIndex, 0);
}

TEST_F(SpecialSelector, BackStartsTheMainLevelAndTheNextShowRestoresThePanel) {
    GlobalController::CurrentLevelIndex = 4;
    ui->ShowSpecialLevelSelector();
    selector->GetBackToGameScene();
    // The panel is put away by scaling it to zero and letting raycasts through, so the next show
    // has to undo the scale or the panel would open invisibly.
    EXPECT_EQ(selector->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(selector->canvasGroup->blocksRaycasts);
    AfterCover();
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->CurrentLevel, 4);
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);
    ui->ShowSpecialLevelSelector();
    EXPECT_EQ(selector->transform()->localScale().x, 1.0f);
}

TEST(SpecialScroll, TheRowOfTheCurrentLevelSetsTheScrollPosition) {
    // The divisor is the last two arguments summed over the columns: (100 + 10) / 3 = 36.67. 8 /
    // 36.67 = 0.218, which leaves 0.782. In the rate 0 case below it is (20 + 1) / 3 = 7, and the
    // numerator is the plain row, 6 / 3 = 2.
    EXPECT_NEAR(LevelSpecialSelectorUI::ScrollTarget(12, 3, 1, 100, 10), 1.0f - 8.0f / (110.0f / 3.0f), 1e-5);
    // The literal has four decimals and differs from the exact 0.781818 by about 0.00002, hence
    // the wider tolerance.
    EXPECT_NEAR(LevelSpecialSelectorUI::ScrollTarget(12, 3, 1, 100, 10), 0.7818f, 1e-4);
    EXPECT_NEAR(LevelSpecialSelectorUI::ScrollTarget(6, 3, 0, 20, 1), 1.0f - 2.0f / 7.0f,
                1e-5);                                                     // rate 0: no row shift
    EXPECT_EQ(LevelSpecialSelectorUI::ScrollTarget(6, 0, 1, 20, 1), 1.0f); // no columns: the top
}

// Three turns are shared out as weight * 3 / sum, and each share is rounded by itself, so the
// counts may add up to more or less than three: {1, 1} gives 4 and {5, 1} gives 2.
TEST(SpecialButtonFigure, WeightsGiveTurnsRoundedHalfToEven) {
    EXPECT_EQ(ButtonShowSpecialLevels::Counts({1, 1, 1}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(ButtonShowSpecialLevels::Counts({1, 3}), (std::vector<int>{1, 2})); // 0.75, 2.25
    EXPECT_EQ(ButtonShowSpecialLevels::Counts({1, 1}), (std::vector<int>{2, 2})); // 1.5, 1.5: kept at 4
    EXPECT_EQ(ButtonShowSpecialLevels::Counts({5, 1}), (std::vector<int>{2, 0})); // 2.5 -> 2, 0.5 -> 0
}

TEST_F(SpecialSelector, TheFigurePicksItsTurnsOnceAndReportsMismatchedLists) {
    auto* object = engine::GameObject::Create("Figure");
    // The object stays inactive until its lists are filled, so the component does not start on
    // empty ones.
    object->SetActive(false);
    auto* figure = object->AddComponent<ButtonShowSpecialLevels>();
    figure->subjects = {"idle", "win", "surprise"};
    figure->subjectWeights = {5, 1, 0}; // 2.5 -> 2, 0.5 -> 0, 0: one turn short, given at random
    engine::LogCapture log;
    object->SetActive(true);
    Frames(1);
    ASSERT_EQ(figure->selectedSubjects.size(), 3u);
    // The turn left over by the rounding may fall on "idle" as well, so two and three are both
    // right.
    EXPECT_GE(std::count(figure->selectedSubjects.begin(), figure->selectedSubjects.end(), "idle"), 2);

    auto* other = engine::GameObject::Create("Other")->AddComponent<ButtonShowSpecialLevels>();
    other->subjects = {"idle", "win"};
    other->subjectWeights = {1};
    Frames(1);
    EXPECT_TRUE(log.HasError("Please provide subjects and weights with matching counts."));
    EXPECT_TRUE(other->selectedSubjects.empty());
}

class Offer : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        LoadScene();
        offer = Screen<UISpecialLevelOffer>("SpecialLevelOffer");
        ASSERT_NE(offer, nullptr);
    }
    UISpecialLevelOffer* offer = nullptr;
};

TEST_F(Offer, ItsSkipButtonComesAfterThreeSecondsAndStays) {
    int closed = 0;
    ui->ShowSpecialLevelOffer(levels->ListLevelSpecials[1], [&] { ++closed; });
    EXPECT_EQ(offer->levelAvatar->sprite.path(), "art/levels/special_2/thumb");
    // At 60 frames a second, 170 frames stay just under the three seconds and the 15 more below
    // reach 185, or 3.08 s.
    Frames(170); // 2.83 s
    EXPECT_FALSE(offer->btnSkip->activeSelf());
    EXPECT_TRUE(offer->canvas->blocksRaycasts);
    Frames(15);
    EXPECT_TRUE(offer->btnSkip->activeSelf());

    offer->Skip();
    // Input is released at once, while the callback and the deactivation are checked only after 15
    // more frames.
    EXPECT_FALSE(offer->canvas->blocksRaycasts);
    Frames(15);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(GlobalController::CurrentLevelType, LevelType::Main);

    ui->ShowSpecialLevelOffer(levels->ListLevelSpecials[0], [&] { ++closed; });
    // No frames run between this show and the check: once the button has appeared, a later offer
    // has it from the start.
    EXPECT_TRUE(offer->btnSkip->activeSelf());
}

TEST_F(Offer, ItsVideoMakesTheLevelSpecialAndClosesWithoutAnInterstitialOnlyWhenItPays) {
    bool special = false;
    // The callback samples the level type at the moment of closing, so a true result also proves
    // that the type was set before the callback ran.
    ui->ShowSpecialLevelOffer(levels->ListLevelSpecials[0],
                              [&] { special = GlobalController::CurrentLevelType == LevelType::Special; });
    Frames(15);
    offer->WatchAdsPlay();
    EXPECT_EQ(ads.videos, std::vector<std::string>{"Special"});
    Frames(30);
    EXPECT_TRUE(offer->gameObject()->activeSelf()); // not paid: the offer stays
    ads.Pay();
    EXPECT_FALSE(stageController->showingInter);
    Frames(15);
    EXPECT_TRUE(special);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
}

} // namespace
