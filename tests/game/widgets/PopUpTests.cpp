/*
 * Drives a pop-up dialog through showing, hiding, reopening and its text and callback calls, and
 * reads the outcome from the scene objects around it. The Dialog fixture builds the opener button,
 * a switched-off dimmer and a body with a canvas group, and hands them to the PopUp. Tests then
 * call Show and Hide or tap the opener, step frames of 1/60 s, and compare alpha, scale and the
 * on/off state of dimmer and opener. Six frames, 0.1 s, cover either animation.
 */
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "WidgetFixture.h"
#include "game/core/AdPlacements.h"
#include "game/widgets/PopUp.h"
#include "game/widgets/UIButton.h"

#include <cstdlib>
#include <string>

namespace game::test {
namespace {

class Dialog : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Created before the pop-up, so it lies under the dimmer, which covers the whole canvas
        // while active.
        opener_ = Widget<UIButton>("Open", {540, 200}, {300, 150});
        engine::RectTransform* root = Rect("PopUp", canvasRect_, {540, 960}, {1080, 1920});
        popUp_ = root->gameObject()->AddComponent<PopUp>();
        bg_ = Rect("Dim", root, {540, 960}, {1080, 1920})->gameObject()->AddComponent<engine::Image>();
        bg_->gameObject()->SetActive(false);
        engine::RectTransform* body = Rect("Body", root, {540, 960}, {800, 600});
        group_ = body->gameObject()->AddComponent<engine::CanvasGroup>();
        group_->alpha = 0;
        group_->blocksRaycasts = false;
        label_ = Rect("Label", body, {400, 400}, {700, 100})->gameObject()->AddComponent<engine::Text>();
        popUp_->bg = bg_;
        popUp_->content = group_;
        popUp_->txtContent = label_;
        popUp_->callButton = opener_;
        popUp_->onShown.AddListener([this] {
            ++shown_;
            // Sampled inside the event, because the scale moves on with the next frames.
            shownAtScale_ = Scale();
        });
        Frame();
    }
    float Scale() const { return group_->transform()->localScale().x; }

    UIButton* opener_ = nullptr;
    PopUp* popUp_ = nullptr;
    engine::Image* bg_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Text* label_ = nullptr;
    int shown_ = 0;
    float shownAtScale_ = 0;
};

// Time scale 0 in these tests: the dialog animates on unscaled time.
TEST_F(Dialog, ShowDimsDisablesTheCallerAndPopsIn) {
    popUp_->Show();
    EXPECT_FALSE(opener_->enabled());
    EXPECT_TRUE(bg_->gameObject()->activeSelf());
    EXPECT_EQ(bg_->color, (engine::Color{0, 0, 0, 0.8f}));
    EXPECT_TRUE(group_->blocksRaycasts);
    EXPECT_EQ(shown_, 1);
    // The event fires inside Show, before a frame has run, so the scale is still the starting 1 /
    // 1.1, about 0.909.
    EXPECT_FLOAT_EQ(shownAtScale_, 1 / 1.1f);

    Frames(3); // 0.05 s: faded in, the scale three quarters of the way (ease-out)
    EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
    // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, a scale of about 0.977.
    EXPECT_NEAR(Scale(), 1 / 1.1f + (1 - 1 / 1.1f) * 0.75f, 1e-4f);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Dialog, HideFadesOutThenSwitchesTheBackgroundOffAndTheCallerOn) {
    popUp_->Show();
    Frames(6);
    popUp_->Hide();
    EXPECT_FALSE(group_->blocksRaycasts);
    // The dimmer turns clear at once, but its object stays active until the fade ends.
    EXPECT_EQ(bg_->color, engine::Color::Clear());
    Frames(3);
    EXPECT_NEAR(group_->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(bg_->gameObject()->activeSelf());
    EXPECT_FALSE(opener_->enabled());
    Frames(3);
    EXPECT_FLOAT_EQ(group_->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 1 / 1.1f);
    EXPECT_FALSE(bg_->gameObject()->activeSelf());
    EXPECT_TRUE(opener_->enabled());
}

TEST_F(Dialog, ShowingAgainDuringTheFadeOutKeepsItShown) {
    popUp_->Show();
    Frames(6);
    popUp_->Hide();
    Frames(2);
    popUp_->Show();
    // Long enough for the interrupted fade-out, with four frames left, to have ended too; its
    // ending must not switch the dimmer off or the opener on.
    Frames(12);
    EXPECT_TRUE(bg_->gameObject()->activeSelf());
    EXPECT_FALSE(opener_->enabled());
    EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Dialog, TheOpeningButtonShowsItAndCannotBePressedAgain) {
    opener_->onPress.AddListener([this] { popUp_->Show(); });
    Tap({540, 200});
    EXPECT_EQ(shown_, 1);
    bg_->raycastTarget = false; // let the next tap reach the opener under the dimmer
    Tap({540, 200});
    EXPECT_EQ(shown_, 1);
}

// Region "RU" is where hiding the banner does something the ad facade reports.
// Counts the banner calls that reach the ad services.
struct BannerCalls : game::AdPlacements {
    int shown = 0, hidden = 0;
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
    void ShowMREC() override {}
    void ShowInterstitial(const std::string&) override {}
    bool ShowRewardedVideo(std::function<void()>, const std::string&) override { return false; }
    bool ShowAOA(std::function<void()>) override { return false; }
    void Tell(const std::string&) override {}
};

TEST_F(Dialog, ShowingHidesTheBannerAndHidingDoesNotBringItBack) {
    auto* global = engine::GameObject::Create("Root")->AddComponent<GlobalController>();
    BannerCalls ads;
    global->SetAdPlacements(&ads);
    popUp_->Show();
    EXPECT_EQ(ads.hidden, 1);
    popUp_->Hide();
    // Outlasts the fade-out, so a banner call made at its end would be counted too.
    Frames(10);
    EXPECT_EQ(ads.hidden, 1);
    EXPECT_EQ(ads.shown, 0);
    // The ads object is a local of this test and TearDown runs after it is gone, so the controller
    // has to let go of it here.
    global->SetAdPlacements(nullptr);
}

TEST_F(Dialog, TheCallbackRunsOncePerSetCallback) {
    int runs = 0;
    popUp_->SetCallback([&] { ++runs; });
    popUp_->OnCallback();
    // The first call used the callback up, so this one finds nothing to run.
    popUp_->OnCallback();
    EXPECT_EQ(runs, 1);
    popUp_->SetCallback([&] { runs += 10; });
    popUp_->OnCallback();
    // 1 + 10: the new callback ran once and the old one did not come back.
    EXPECT_EQ(runs, 11);
}

TEST_F(Dialog, SetContentWritesTheText) {
    popUp_->SetContent("Watch a video to unlock?");
    EXPECT_EQ(label_->text, "Watch a video to unlock?");
}

} // namespace
} // namespace game::test
