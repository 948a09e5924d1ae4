/*
 * Checks a progress bar that sets a fill amount, lights passed stars and, when given a duration,
 * animates the fill and writes the percentage. SetProgress takes the target, the star count, the
 * duration in seconds and an optional callback for the arrival. The fixture starts from an empty
 * fill, a placeholder text and stars in the wrong state, so untouched parts can be told from
 * updated ones.
 */
#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"

#include "WidgetFixture.h"
#include "game/widgets/UIProgress.h"

#include <vector>

namespace game::test {
namespace {

class Progress : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        bar_ = Widget<UIProgress>("Bar", {540, 960}, {800, 60});
        fill_ = bar_->GetComponent<engine::Image>();
        fill_->imageType = engine::ImageType::Filled;
        fill_->fillAmount = 0;
        bar_->fill = fill_;
        label_ =
            Rect("Percent", canvasRect_, {540, 1060}, {200, 60})->gameObject()->AddComponent<engine::Text>();
        label_->text = "--";
        bar_->txtPercent = label_;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star =
                Rect("Star" + std::to_string(i), canvasRect_, {400.0f + 140 * i, 860}, {100, 100})
                    ->gameObject();
            star->SetActive(i == 2); // the opposite of what two passed stars show
            bar_->starsPass.emplace_back(star);
        }
        Frame();
    }
    std::vector<bool> Stars() const {
        std::vector<bool> out;
        for (const auto& star : bar_->starsPass) {
            out.push_back(star->activeSelf());
        }
        return out;
    }
    UIProgress* bar_ = nullptr;
    engine::Image* fill_ = nullptr;
    engine::Text* label_ = nullptr;
    int callbacks_ = 0;
};

TEST_F(Progress, WithoutADurationItFillsAtOnceShowsTheStarsAndRunsNoCallback) {
    bar_->SetProgress(0.5f, 2, 0, [this] { ++callbacks_; });
    EXPECT_FLOAT_EQ(fill_->fillAmount, 0.5f);
    EXPECT_EQ(Stars(), (std::vector<bool>{true, true, false}));
    // A full second, in which a late callback or text change would show up.
    Frames(60);
    EXPECT_EQ(label_->text, "--");
    EXPECT_EQ(callbacks_, 0);
}

// Time scale 0 in these tests: the fill runs on unscaled time.
TEST_F(Progress, WithADurationItFillsFromWhereItIsAndCallsBackOnArrival) {
    fill_->fillAmount = 0.2f;
    bar_->SetProgress(1.0f, 0, 1.0f, [this] { ++callbacks_; });
    EXPECT_EQ(Stars(), (std::vector<bool>{false, false, false}));
    Frames(30);
    // Half of the second has passed: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(fill_->fillAmount, 0.6f, 1e-4f);
    EXPECT_EQ(label_->text, "60%");
    EXPECT_EQ(callbacks_, 0);
    Frames(30);
    EXPECT_FLOAT_EQ(fill_->fillAmount, 1.0f);
    EXPECT_EQ(label_->text, "100%");
    EXPECT_EQ(callbacks_, 1);
    Frames(30);
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(Progress, ANewFillReplacesTheOneStillRunning) {
    int first = 0;
    bar_->SetProgress(1.0f, 0, 1.0f, [&] { ++first; });
    Frames(30);
    // Starts half-way through the first fill and runs down from 0.5 to 0.25. The 60 frames that
    // follow cover the 30 the first fill had left, so its callback would have been counted.
    bar_->SetProgress(0.25f, 1, 0.5f, [this] { ++callbacks_; });
    Frames(60);
    EXPECT_FLOAT_EQ(fill_->fillAmount, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(Progress, MoreStarsThanTheBarHasIsReportedAndShowsThemAll) {
    engine::LogCapture log;
    bar_->SetProgress(0.3f, 5, 0);
    EXPECT_TRUE(log.HasError("UIProgress on Bar: 5 stars passed but the bar has only 3"));
    EXPECT_EQ(Stars(), (std::vector<bool>{true, true, true}));
}

TEST(UIProgressText, ShowsTheWholePercent) {
    // Cut down, not rounded: 0.456 gives 45. 0.29f is slightly below 0.29, and its product with
    // 100 in double is about 28.9999992, so cutting that would show 28 where 29 is expected.
    const std::vector<std::pair<float, std::string>> cases{
        {0.0f, "0%"}, {0.456f, "45%"}, {0.29f, "29%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(UIProgress::PercentText(amount), text) << amount;
    }
}

} // namespace
} // namespace game::test
