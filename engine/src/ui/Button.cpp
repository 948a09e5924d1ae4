/*
 * Turns pointer events into clicks and tints a graphic to show the button's state. The pointer
 * handlers set the pressed and hovered flags and call ApplyTint, which picks the tint for the
 * current state and either sets it or starts a fade that Update carries on. Clicks and the
 * reflected Press method both end in Press, which checks that the button may act.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

const EnumInfo& EnumNames(ButtonTransition) {
    static const EnumInfo info{
        {{"None", int(ButtonTransition::None)}, {"ColorTint", int(ButtonTransition::ColorTint)}}};
    return info;
}

void Button::Reflect(FieldVisitor& v) {
    v.Field("onClick", onClick);
    v.Field("interactable", interactable);
    v.Field("transition", transition);
    v.Field("targetGraphic", targetGraphic);
    v.Field("colors", colors);
    v.Method("Press", [this] { Press(); });
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    ApplyTint(true);
}

void Button::OnDisable() {
    // No up or exit event can be counted on while disabled, so stale flags would show the button
    // pressed when it comes back.
    pressed_ = hovered_ = false;
    if (targetGraphic && transition == ButtonTransition::ColorTint) {
        targetGraphic->SetTint(Color::White());
    }
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractionAllowed(*gameObject());
}

// The order is the priority: disabled beats pressed, pressed beats hovered. A pointer that slides
// off while held leaves the state Pressed until the up event.
Button::State Button::state() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    return hovered_ ? State::Highlighted : State::Normal;
}

Color Button::TargetTint() const {
    Color c;
    switch (state()) {
    case State::Normal:
        c = colors.normalColor;
        break;
    case State::Highlighted:
        c = colors.highlightedColor;
        break;
    case State::Pressed:
        c = colors.pressedColor;
        break;
    case State::Disabled:
        c = colors.disabledColor;
        break;
    }
    // With a multiplier of 2, a channel of 0.4 becomes 0.8 and one of 0.7 stops at 1.
    const float m = colors.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
            std::min(1.0f, c.a * m)};
}

void Button::ApplyTint(bool instant) {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>(); // the graphic may have been added after the button
    }
    if (!targetGraphic || transition != ButtonTransition::ColorTint) {
        return;
    }
    const Color to = TargetTint();
    if (instant || colors.fadeDuration <= 0.0f) {
        targetGraphic->SetTint(to);
        fading_ = false;
        fadeTo_ = to;
        return;
    }
    // Update calls this each frame, so a fade already heading for this tint must not restart. If
    // something else changed the tint after the fade ended, a new fade brings it back.
    if (to == fadeTo_ && (fading_ || targetGraphic->tint() == to)) {
        return;
    }
    // Starting from the tint shown now keeps an interrupted fade from jumping.
    fadeFrom_ = targetGraphic->tint();
    fadeTo_ = to;
    fadeElapsed_ = 0.0f;
    fading_ = true;
}

void Button::Update() {
    // Interactable can change from outside (the flag, a canvas group): follow it.
    ApplyTint(false);
    if (!fading_ || !targetGraphic) {
        return;
    }
    // Unscaled time keeps the fade running when game time is slowed or stopped. With a duration of
    // 0.1, 0.05 seconds gives t = 0.5.
    fadeElapsed_ += Time::unscaledDeltaTime();
    const float t = std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
    targetGraphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    fading_ = t < 1.0f;
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint(false);
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint(false);
}

} // namespace engine
