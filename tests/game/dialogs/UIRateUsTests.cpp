/*
 * Drives the rating dialog through its fade in, an answer and its fade out, with a review service
 * that records requests. Star taps go through the real input path to OnStarChosen, and the dialog
 * reports its end through one of two callbacks, which the fixture counts. Timing is checked in
 * frames of about a sixtieth of a second.
 */
#include "engine/services/ReviewService.h"
#include "engine/ui/Text.h"

#include "DialogFixture.h"
#include "game/dialogs/UIRateUs.h"
#include "game/widgets/UIButton.h"

namespace game::test {
namespace {

// An in-app review service that grants every request at once and writes down what it was asked.
class RecordingReview final : public engine::ReviewService {
public:
    void RequestReviewFlow(RequestDone done) override {
        calls.push_back("request");
        // The answer comes inside the call, so a test can check the launch right after the tap;
        // the id 7 reappears in the recorded launch and shows that the info was handed on.
        done("", engine::ReviewInfo{7});
    }
    // The completion callback is not called, so the dialog has to close without waiting for it.
    void LaunchReviewFlow(const engine::ReviewInfo& info, std::function<void()>) override {
        calls.push_back("launch " + std::to_string(info.id));
    }
    std::vector<std::string> calls;
};

// Centre of star 1 to 5 on the canvas: star 1 is at x 300 and star 5 at 940. With a width of 150
// and a step of 160, neighbours stay 10 apart.
glm::vec2 StarAt(int rate) {
    return {140.0f + 160.0f * static_cast<float>(rate), 700};
}

class RateUs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        engine::Time::setTimeScale(1); // the dialog's tweens run on game time
        global_->SetReviewService(&review_);
        rate_ = Dialog<UIRateUs>("RateUs", group_);
        auto* dialog = static_cast<engine::RectTransform*>(group_->transform());
        engine::RectTransform* content = Rect("Content", dialog, {540, 960}, {900, 820});
        say_ = Rect("Say", content, {450, 500}, {820, 90})->gameObject()->AddComponent<engine::Text>();
        say_->text = "How do you like it?";
        for (int i = 1; i <= 5; ++i) {
            // The stars hang under the dialog, not under the content that is scaled while popping
            // in, so their tap positions stay put.
            auto* star = Widget<UIButton>("Star" + std::to_string(i), StarAt(i), {150, 150},
                                          engine::Color::White(), dialog);
            star->onPress.AddListener([this, i] { rate_->OnStarChosen(i); });
            engine::GameObject* lit =
                Rect("Lit", static_cast<engine::RectTransform*>(star->transform()), {75, 75}, {150, 150})
                    ->gameObject();
            lit->SetActive(false);
            // Star i lands at index i - 1, the order in which the dialog lights them.
            rate_->stars.emplace_back(lit);
        }
        rate_->canvas = group_;
        rate_->content = content->gameObject();
        rate_->txtSay = say_;
        rate_->OnClose = [this] { ++closed_; };
        rate_->OnRatePositive = [this] { ++positive_; };
        Frame();
    }
    void ShowAndWait() {
        rate_->Show();
        Frames(15); // faded in (0.2 s)
        // A failed ASSERT only leaves this helper, not the test that called it.
        ASSERT_TRUE(group_->blocksRaycasts);
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& star : rate_->stars)
            lit.push_back(star->activeSelf());
        return lit;
    }

    RecordingReview review_;
    engine::CanvasGroup* group_ = nullptr;
    UIRateUs* rate_ = nullptr;
    engine::Text* say_ = nullptr;
    int closed_ = 0;
    int positive_ = 0;
};

// Six frames are 0.1 s, half of the fade, so alpha is near 0.5; thirteen frames pass the 0.2 s
// mark and the dialog must be fully shown.
TEST_F(RateUs, ItPopsInOverTwoTenthsAndTakesInputOnlyOnceShown) {
    rate_->Show();
    EXPECT_FLOAT_EQ(rate_->content->transform()->localScale().x, 0.6f);
    EXPECT_FALSE(group_->blocksRaycasts);
    Frames(6);
    EXPECT_GT(group_->alpha, 0.3f);
    EXPECT_LT(group_->alpha, 0.7f);
    EXPECT_FALSE(group_->blocksRaycasts);
    Frames(7);
    EXPECT_FLOAT_EQ(group_->alpha, 1);
    EXPECT_FLOAT_EQ(rate_->content->transform()->localScale().x, 1);
    EXPECT_TRUE(group_->blocksRaycasts);
}

TEST_F(RateUs, ThreeStarsThankFadeOutFromTwoToFourTenthsThenClose) {
    ShowAndWait();
    Tap(StarAt(3));
    EXPECT_EQ(say_->text, "Thank you for your rating!");
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(group_->blocksRaycasts); // no second answer
    EXPECT_TRUE(GlobalController::IsRated);
    EXPECT_EQ(Stored("RateUs"), 1);
    Frames(11); // 0.18 s
    EXPECT_FLOAT_EQ(group_->alpha, 1);
    Frames(6); // 0.28 s
    // The fade runs from 0.2 s to 0.4 s, so at 0.28 s it is under way but not finished; the wide
    // limits leave room for its exact curve.
    EXPECT_GT(group_->alpha, 0.2f);
    EXPECT_LT(group_->alpha, 0.8f);
    EXPECT_EQ(closed_, 0);
    Frames(7); // 0.4 s and a frame
    EXPECT_FLOAT_EQ(group_->alpha, 0);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(positive_, 0);
    EXPECT_FALSE(rate_->gameObject()->activeSelf());
    EXPECT_TRUE(review_.calls.empty()); // a low rating asks for no review
    // Stored returns -1 for a key that was never written, so a low rating leaves this one
    // untouched.
    EXPECT_EQ(Stored("RateGame"), -1);
}

TEST_F(RateUs, FiveStarsCloseTheSameWayAndStartTheReviewAtOnce) {
    ShowAndWait();
    Tap(StarAt(5));
    EXPECT_EQ(review_.calls, (std::vector<std::string>{"request", "launch 7"}));
    EXPECT_EQ(Stored("RateGame"), 1);
    EXPECT_EQ(Stored("RateUs"), 1);
    // Round brackets are needed here: they make five true values, where braces would list the
    // elements.
    EXPECT_EQ(Lit(), std::vector<bool>(5, true));
    EXPECT_NE(say_->text, "Thank you for your rating!");
    Frames(25);
    // A high rating reports through OnRatePositive instead of OnClose, so just one of the two
    // counters moves.
    EXPECT_EQ(positive_, 1);
    EXPECT_EQ(closed_, 0);
    EXPECT_FALSE(rate_->gameObject()->activeSelf());
}

// The calls bypass the canvas group, which would already stop a real tap, so this tests the guard
// inside OnStarChosen itself: the first answer, two stars, must stand.
TEST_F(RateUs, ASecondTapWhileItFadesChangesNothing) {
    ShowAndWait();
    rate_->OnStarChosen(2);
    rate_->OnStarChosen(5);
    Frames(30);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(positive_, 0);
    EXPECT_TRUE(review_.calls.empty());
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(RateUs, OnceAnsweredItNeverShowsAgain) {
    GlobalController::IsRated = true;
    rate_->Show();
    // Twenty frames are longer than the fade in, so a dialog that was merely slow to appear would
    // be noticed.
    Frames(20);
    EXPECT_FLOAT_EQ(group_->alpha, 0);
    EXPECT_FALSE(BackStack::Contains(rate_));
}

TEST_F(RateUs, NotNowAndTheBackKeyCloseWithoutAnAnswerSoItComesBack) {
    ShowAndWait();
    ASSERT_TRUE(BackStack::CloseTop()); // the back key
    Frames(15);
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(GlobalController::IsRated);
    EXPECT_EQ(Stored("RateUs"), -1);
    // The same dialog object is shown a second time, so closing must leave it in a state from
    // which Show can start over.
    ShowAndWait();
    EXPECT_TRUE(rate_->gameObject()->activeSelf());
    EXPECT_EQ(say_->text, "How do you like it?");
    rate_->Later();
    Frames(15);
    EXPECT_EQ(closed_, 2);
}

} // namespace
} // namespace game::test
