/*
 * Checks what a button adds to a plain touch widget: a darker, lower and smaller look while
 * pressed, an optional pressed sprite and a click sound. The Button fixture records the image's
 * resting height after a first frame, and its two Expect helpers compare the look against that and
 * the starting colour. Sound goes through the static UIButton::Sound pointer, where the sound
 * tests put a recorder in place of the controller.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Sprite.h"

#include "WidgetFixture.h"
#include "game/widgets/UIButton.h"

#include <vector>

namespace game::test {
namespace {

// The sound controller's side of a button click, recording what it is asked to play.
class RecordingSound final : public UIButtonSound {
public:
    std::shared_ptr<engine::AudioClip> SfxButton() const override { return defaultClick; }
    void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float pitch, bool loop,
                    float volume) override {
        // Raw pointers: whoever made the clips has to keep them alive until the checks have read
        // them.
        played.push_back(clip.get());
        EXPECT_EQ(pitch, 1.0f);
        EXPECT_FALSE(loop);
        EXPECT_EQ(volume, 1.0f);
    }
    std::shared_ptr<engine::AudioClip> defaultClick;
    std::vector<const engine::AudioClip*> played;
};

std::shared_ptr<engine::AudioClip> Click(const char* name) {
    // 441 samples at 22050 Hz make 0.02 s; the name is what the sound tests compare.
    return engine::AudioClip::Create(name, 22050, 1, std::vector<std::int16_t>(441, 1000));
}

constexpr glm::vec2 kCentre{540, 960};
const engine::Color kColor{1.0f, 0.8f, 0.6f, 0.9f};

class Button : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        button_ = Widget<UIButton>("Play", kCentre, {300, 150}, kColor);
        image_ = button_->GetComponent<engine::Image>();
        Frame();
        // Read after the frame, so that it is the height the button itself starts from.
        restY_ = image_->transform()->localPosition().y;
    }
    void ExpectPressedLook() const {
        EXPECT_EQ(image_->color, (engine::Color{0.5f, 0.4f, 0.3f, 0.9f}));
        EXPECT_FLOAT_EQ(image_->transform()->localPosition().y, restY_ - 5);
        EXPECT_FLOAT_EQ(image_->transform()->localScale().x, 0.98f);
        EXPECT_FLOAT_EQ(image_->transform()->localScale().y, 0.98f);
    }
    void ExpectRestingLook() const {
        EXPECT_EQ(image_->color, kColor);
        EXPECT_FLOAT_EQ(image_->transform()->localPosition().y, restY_);
        EXPECT_FLOAT_EQ(image_->transform()->localScale().x, 1.0f);
    }
    UIButton* button_ = nullptr;
    engine::Image* image_ = nullptr;
    float restY_ = 0;
};

TEST_F(Button, StartsFromItsOwnImage) {
    EXPECT_EQ(button_->avatar.get(), image_);
    EXPECT_EQ(button_->StartColor, kColor);
    EXPECT_EQ(button_->pressedColor(), (engine::Color{0.5f, 0.4f, 0.3f, 0.9f}));
    // Holds the resting height, whatever its name suggests; presses must leave it as it is.
    EXPECT_FLOAT_EQ(button_->pressedY, restY_);
    EXPECT_NE(button_->tweenColorID, -1);
}

// The game's time scale is 0 in these tests: the look changes on unscaled time.
TEST_F(Button, APressDarkensSinksAndShrinksOverATenthAndTheReleaseRestoresIt) {
    Press(kCentre);
    Frames(2); // three frames of 1/60 s: half-way
    // Half-way from 1.0 to 0.5 for red, and 2.5 of the 5 units down.
    EXPECT_NEAR(image_->color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(image_->transform()->localPosition().y, restY_ - 2.5f, 1e-3f);
    Frames(3);
    ExpectPressedLook();
    Frames(10);
    ExpectPressedLook();

    Release(kCentre);
    // Release has run a frame already, so the way back gets six, a full 0.1 s.
    Frames(5);
    ExpectRestingLook();
}

TEST_F(Button, QuickTapsDoNotWalkTheButtonDown) {
    // A press that took the current height as its rest would sink a little further from tap to
    // tap.
    for (int i = 0; i < 5; ++i) {
        Tap(kCentre); // each press comes before the last release's way back has ended
    }
    Frames(6);
    ExpectRestingLook();
    EXPECT_FLOAT_EQ(button_->pressedY, restY_);
}

TEST_F(Button, DraggingFarRestoresTheLookWithTheFingerDown) {
    Press(kCentre);
    Frames(6);
    ExpectPressedLook();
    // Five moves of 100 end 500 px above the centre, far enough for the button to let go without a
    // release.
    for (int y = 1060; y <= 1460; y += 100) {
        MoveTo({540, static_cast<float>(y)});
    }
    Frames(6);
    ExpectRestingLook();
    Release({540, 1460});
}

TEST_F(Button, ShowsThePressedSpriteWhilePressed) {
    auto normal = engine::Sprite::Load("art/ui/button_primary");
    auto pressed = engine::Sprite::Load("art/ui/button_secondary");
    ASSERT_TRUE(normal && pressed);
    auto* other = Widget<UIButton>("Other", {540, 400}, {300, 150});
    // Both sprites are in place before this button's first frame, unlike the sprite in the next
    // test.
    other->GetComponent<engine::Image>()->sprite.Set(normal);
    other->spritePressed.Set(pressed);
    Frame();
    Press({540, 400});
    EXPECT_EQ(other->avatar->sprite.get(), pressed.get());
    Release({540, 400});
    EXPECT_EQ(other->avatar->sprite.get(), normal.get());
}

TEST_F(Button, WithoutAPressedSpriteASpriteSetAfterTheStartStays) {
    auto card = engine::Sprite::Load("art/ui/panel");
    ASSERT_TRUE(card);
    image_->sprite.Set(card);
    // A release that put back the sprite seen at the start would undo the card.
    Tap(kCentre);
    EXPECT_EQ(image_->sprite.get(), card.get());
}

struct SoundCase {
    bool soundOn;
    bool ownClick;
    bool controllerClick;
    const char* expected; // name of the clip played, or null
};

class ButtonSound : public Button, public ::testing::WithParamInterface<SoundCase> {
protected:
    void TearDown() override {
        // Static, and aimed at a local of the finished test body, so it is cleared before the
        // widgets go and the next test begins.
        UIButton::Sound = nullptr;
        Button::TearDown();
    }
};

TEST_P(ButtonSound, APressPlaysItsOwnClickOrTheControllersOrNothing) {
    const SoundCase c = GetParam();
    RecordingSound sound;
    if (c.controllerClick) {
        sound.defaultClick = Click("controller");
    }
    UIButton::Sound = &sound;
    button_->soundOn = c.soundOn;
    auto own = Click("own");
    if (c.ownClick) {
        button_->sfxPress.Set(own);
    }
    Tap(kCentre);
    if (c.expected) {
        ASSERT_EQ(sound.played.size(), 1u);
        EXPECT_EQ(sound.played[0]->name(), c.expected);
    } else {
        EXPECT_TRUE(sound.played.empty());
    }
}

// The button's own clip wins over the controller's; with neither, or with the sound off, nothing
// plays.
INSTANTIATE_TEST_SUITE_P(Clicks, ButtonSound,
                         ::testing::Values(SoundCase{true, true, true, "own"},
                                           SoundCase{true, false, true, "controller"},
                                           SoundCase{true, false, false, nullptr},
                                           SoundCase{false, true, true, nullptr}));

TEST_F(Button, AButtonWithoutAnImageReportsItAndStillFires) {
    engine::LogCapture log;
    engine::RectTransform* rect = Rect("Bare", canvasRect_, {540, 400}, {300, 150});
    auto* bare = rect->gameObject()->AddComponent<UIButton>();
    int presses = 0;
    bare->onPress.AddListener([&] { ++presses; });
    Frame();
    EXPECT_TRUE(log.HasError("UIButton on Bare: no avatar image"));
    engine::PointerEventData pointer;
    // Called directly, as there is no image for a tap to hit.
    bare->OnPointerDown(pointer);
    bare->OnPointerUp(pointer);
    bare->OnPointerClick(pointer);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace game::test
