#pragma once

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include "game/widgets/BoolEvent.h"
#include "game/widgets/PressAnimation.h"
#include "game/widgets/UIBaseInteractive.h"

namespace engine {
class Image;
}

namespace game {

// An on/off switch that shows one sprite while on and another while off. Every click the toolkit
// reports flips it and fires OnValueChange with the new value, a press dragged about included (a
// press released off the toggle is no click). While pressed it greys to 80 %, sinks 5 units and
// shrinks to 98 % (0.1 s each way, unscaled time). Setting IsOn from code fires nothing.
class UIToggleSpriteSwap : public UIBaseInteractive {
public:
    static constexpr float kPressedGrey = 0.8f;

    // The toggle's image; the image on its own object when not set.
    engine::Ref<engine::Image> avatar;
    engine::Asset<engine::Sprite> spriteOn;
    engine::Asset<engine::Sprite> spriteOff;
    // Fired by a click, with the new value.
    BoolEvent OnValueChange;
    // SetId of the running colour tween.
    int tweenColorID = -1;

    bool IsOn() const { return isOn; }
    // Stores the value and shows its sprite; no event.
    void SetIsOn(bool on);
    // Flips the value; no event.
    void Toggle() { SetIsOn(!isOn); }
    // The image's resting local y, recorded at each press that starts from rest.
    float pressedY() const { return pressedY_; }
    void SetPressedY(float y) { pressedY_ = y; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void ShowSprite();
    void FingerDown();
    void FingerUp();

    bool isOn = true;
    float pressedY_ = 0.0f;
    PressAnimation press_;
};

} // namespace game
