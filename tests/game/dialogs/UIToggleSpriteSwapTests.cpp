/*
 * Checks a two-state switch that swaps its sprite: which gestures flip it, when it sends its
 * change event, and how it moves and tints while pressed. The fixture records state changes and
 * plain presses separately, because a drag released on the switch causes the first but not the
 * second. Input goes through simulated presses and releases on a canvas.
 */
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"

#include "game/widgets/UIToggleSpriteSwap.h"
#include "widgets/WidgetFixture.h"

#include <vector>

namespace game::test {
namespace {

constexpr glm::vec2 kCentre{540, 960};

class Toggle : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        on_ = engine::Sprite::Load("art/ui/dialogs/switch_on");
        off_ = engine::Sprite::Load("art/ui/dialogs/switch_off");
        // Without both images the comparisons in Shown would mean nothing, so a failed load stops
        // the test here.
        ASSERT_TRUE(on_ && off_);
        toggle_ = Widget<UIToggleSpriteSwap>("Switch", kCentre, {400, 200});
        toggle_->spriteOn.Set(on_);
        toggle_->spriteOff.Set(off_);
        toggle_->OnValueChange.AddListener([this](bool isOn) { changes_.push_back(isOn); });
        toggle_->onPress.AddListener([this] { ++presses_; });
        image_ = toggle_->GetComponent<engine::Image>();
        Frame();
        // The resting height is read before any press, as the reference that later presses must
        // return to.
        restY_ = image_->transform()->localPosition().y;
    }
    const engine::Sprite* Shown() const { return image_->sprite.shared().get(); }

    std::shared_ptr<engine::Sprite> on_, off_;
    UIToggleSpriteSwap* toggle_ = nullptr;
    engine::Image* image_ = nullptr;
    std::vector<bool> changes_;
    int presses_ = 0;
    float restY_ = 0;
};

TEST_F(Toggle, StartsShowingItsStateAndAClickFlipsItAndSaysSo) {
    EXPECT_TRUE(toggle_->IsOn());
    EXPECT_EQ(Shown(), on_.get());
    Tap(kCentre);
    EXPECT_FALSE(toggle_->IsOn());
    EXPECT_EQ(Shown(), off_.get());
    EXPECT_EQ(changes_, std::vector<bool>{false});
    Tap(kCentre);
    EXPECT_EQ(changes_, (std::vector<bool>{false, true}));
}

// Both SetIsOn and Toggle change the picture without telling listeners, so code can mirror a
// stored setting without it being written back.
TEST_F(Toggle, SettingTheStateFromCodeShowsItWithoutAnEvent) {
    toggle_->SetIsOn(false);
    EXPECT_EQ(Shown(), off_.get());
    toggle_->Toggle();
    EXPECT_TRUE(toggle_->IsOn());
    EXPECT_EQ(Shown(), on_.get());
    EXPECT_TRUE(changes_.empty());
}

// Every click the toolkit reports flips the toggle, a dragged one too; a press released off the
// toggle is no click and flips nothing.
TEST_F(Toggle, OnlyAReleaseOverTheToggleFlipsItDraggedOrNot) {
    struct Case {
        const char* what;
        glm::vec2 releaseAt;
        bool flips;
        int presses;
    };
    // The switch is 400 wide and 200 high: 150 to the side is still inside its half width of 200,
    // while 400 upwards is far beyond its half height of 100.
    for (const Case& c : {Case{"dragged 150 px, released on it", kCentre + glm::vec2(150, 0), true, 0},
                          Case{"dragged off, released outside", kCentre + glm::vec2(0, 400), false, 0},
                          Case{"a plain tap", kCentre, true, 1}}) {
        changes_.clear();
        presses_ = 0;
        // The state carries over from one case to the next, so a flip is judged against the value
        // just before the gesture.
        const bool before = toggle_->IsOn();
        Drag(kCentre, c.releaseAt, 6);
        Release(c.releaseAt);
        EXPECT_EQ(toggle_->IsOn() != before, c.flips) << c.what;
        EXPECT_EQ(changes_.size(), c.flips ? 1u : 0u) << c.what;
        EXPECT_EQ(presses_, c.presses) << c.what; // the base still tells a tap from a drag
    }
}

TEST_F(Toggle, APressGreysSinksAndShrinksItAndTheReleaseBringsItBack) {
    Press(kCentre);
    // Seven frames let the press effect finish, so the exact end values can be compared.
    Frames(7);
    EXPECT_EQ(image_->color, (engine::Color{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(image_->transform()->localPosition().y, restY_ - 5);
    EXPECT_FLOAT_EQ(image_->transform()->localScale().x, 0.98f);
    Release(kCentre);
    Frames(7);
    EXPECT_EQ(image_->color, engine::Color::White());
    EXPECT_FLOAT_EQ(image_->transform()->localPosition().y, restY_);
    EXPECT_FLOAT_EQ(image_->transform()->localScale().x, 1.0f);
}

// If a press took the current, still lowered position as its resting place, the switch would sink
// a little with every tap, by up to 20 after four steps of 5.
TEST_F(Toggle, QuickTapsDoNotWalkItDownwards) {
    for (int i = 0; i < 4; ++i) {
        Tap(kCentre); // each press comes while the last release is still on its way back
    }
    Frames(10);
    EXPECT_FLOAT_EQ(image_->transform()->localPosition().y, restY_);
}

TEST_F(Toggle, UnderADialogThatTakesNoInputItDoesNotFlip) {
    auto* group = canvasRect_->gameObject()->AddComponent<engine::CanvasGroup>();
    // The group sits on the canvas above the switch, so the switch has to respect an ancestor's
    // setting, not just its own.
    group->interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(toggle_->IsOn());
    EXPECT_TRUE(changes_.empty());
}

} // namespace
} // namespace game::test
