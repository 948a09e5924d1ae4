#include "game/widgets/UIToggleSpriteSwap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Colour tween ids of toggles, far above the ids of level code and of the buttons.
int NextColorTweenId() {
    static int next = 1 << 25;
    return next++;
}
} // namespace

void UIToggleSpriteSwap::Reflect(engine::FieldVisitor& v) {
    UIBaseInteractive::Reflect(v);
    v.Field("avatar", avatar);
    v.Field("spriteOn", spriteOn);
    v.Field("spriteOff", spriteOff);
    v.Field("isOn", isOn);
    v.Method("Toggle", [this] { Toggle(); });
    v.Method("SetIsOn", [this](bool on) { SetIsOn(on); });
}

void UIToggleSpriteSwap::Start() {
    if (!avatar) {
        avatar = GetComponent<engine::Image>();
    }
    if (!avatar) {
        engine::Log::Error("UIToggleSpriteSwap on {0}: no avatar image and no Image on the object", name());
    }
    tweenColorID = NextColorTweenId();
    ShowSprite();
    onFingerDown.AddListener([this] { FingerDown(); });
    onFingerUp.AddListener([this] { FingerUp(); });
}

void UIToggleSpriteSwap::SetIsOn(bool on) {
    isOn = on;
    ShowSprite();
}

void UIToggleSpriteSwap::ShowSprite() {
    if (engine::Image* image = avatar.get()) {
        image->sprite = isOn ? spriteOn : spriteOff;
    }
}

void UIToggleSpriteSwap::OnPointerClick(engine::PointerEventData& eventData) {
    UIBaseInteractive::OnPointerClick(eventData);
    // A switched-off toggle (or one under a dialog that is not interactable) does not flip.
    if (!IsInteractable()) {
        return;
    }
    SetIsOn(!isOn);
    OnValueChange.Invoke(isOn);
}

void UIToggleSpriteSwap::FingerDown() {
    engine::Image* image = avatar.get();
    if (!image) {
        return;
    }
    // A press during the way back keeps the resting height recorded before, so quick taps do not
    // walk the toggle downwards.
    if (press_.AtRest()) {
        pressedY_ = image->transform()->localPosition().y;
    }
    const float grey = kPressedGrey;
    press_.AnimateTo(*image, {grey, grey, grey, 1}, pressedY_ - PressAnimation::kSink,
                     glm::vec3(PressAnimation::kScale), tweenColorID);
}

void UIToggleSpriteSwap::FingerUp() {
    if (engine::Image* image = avatar.get()) {
        press_.AnimateTo(*image, engine::Color::White(), pressedY_, glm::vec3(1.0f), tweenColorID);
    }
}

} // namespace game
