#include "game/widgets/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Colour tween ids of buttons, far above the small ids level code gives its tweens.
int NextColorTweenId() {
    static int next = 1 << 24;
    return next++;
}
} // namespace

engine::Color UIButton::pressedColor() const {
    return {StartColor.r * 0.5f, StartColor.g * 0.5f, StartColor.b * 0.5f, StartColor.a};
}

void UIButton::Reflect(engine::FieldVisitor& v) {
    UIBaseInteractive::Reflect(v);
    v.Field("avatar", avatar);
    v.Field("spritePressed", spritePressed);
    v.Field("soundOn", soundOn);
    v.Field("sfxPress", sfxPress);
}

void UIButton::Start() {
    if (!avatar) {
        avatar = GetComponent<engine::Image>();
    }
    tweenColorID = NextColorTweenId();
    onFingerDown.AddListener([this] { FingerDown(); });
    onFingerUp.AddListener([this] { FingerUp(); });
    engine::Image* image = avatar.get();
    if (!image) {
        engine::Log::Error(
            "UIButton on {0}: no avatar image and no Image on the object; the button does not animate",
            name());
        return;
    }
    spriteNormal = image->sprite;
    StartColor = image->color;
    pressedY = image->transform()->localPosition().y;
    startScale = image->transform()->localScale();
    pressedSpriteGiven_ = static_cast<bool>(spritePressed);
    if (!pressedSpriteGiven_) {
        spritePressed = spriteNormal;
    }
}

void UIButton::FingerDown() {
    engine::Image* image = avatar.get();
    if (image) {
        // Swapping only when a pressed sprite was given keeps a sprite that code set after the start
        // (a card's picture) instead of putting back the one recorded then.
        if (pressedSpriteGiven_) {
            image->sprite = spritePressed;
        }
        // A press during the way back starts from the resting height recorded before, not from
        // half-way, so quick taps do not walk the button downwards.
        if (press_.AtRest()) {
            pressedY = image->transform()->localPosition().y;
        }
        press_.AnimateTo(*image, pressedColor(), pressedY - PressAnimation::kSink,
                         startScale * PressAnimation::kScale, tweenColorID);
    }
    PlayPressSound();
}

void UIButton::PlayPressSound() {
    if (!soundOn || !Sound) {
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = sfxPress ? sfxPress.shared() : Sound->SfxButton();
    if (clip) {
        Sound->PlaySingle(clip, 1.0f, false, 1.0f);
    }
}

void UIButton::FingerUp() {
    engine::Image* image = avatar.get();
    if (!image) {
        return;
    }
    if (pressedSpriteGiven_) {
        image->sprite = spriteNormal;
    }
    press_.AnimateTo(*image, StartColor, pressedY, startScale, tweenColorID);
}

} // namespace game
