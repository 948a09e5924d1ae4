#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include "game/widgets/PressAnimation.h"
#include "game/widgets/UIBaseInteractive.h"
#include "game/widgets/UIButtonSound.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
}

namespace game {

// An image button that sinks 5 units, shrinks to 98 % and darkens to half brightness while pressed
// (0.1 s each way, unscaled time) and plays a click through the sound controller on press.
class UIButton : public UIBaseInteractive {
public:
    // The sound controller's side of the click (not owned; null: no sound controller, silence).
    static inline UIButtonSound* Sound = nullptr;

    // The button's image; the image on its own object when not set.
    engine::Ref<engine::Image> avatar;
    // The image while pressed; the normal sprite when not set.
    engine::Asset<engine::Sprite> spritePressed;
    bool soundOn = true;
    // The click; the sound controller's button click when not set.
    engine::Asset<engine::AudioClip> sfxPress;

    // Recorded when the button starts (and pressedY at each press from rest).
    engine::Asset<engine::Sprite> spriteNormal;
    float pressedY = 0.0f;
    glm::vec3 startScale{1.0f};
    engine::Color StartColor = engine::Color::White();
    // SetId of the running colour tween, -1 before the first press.
    int tweenColorID = -1;

    // StartColor with red, green and blue halved, alpha kept.
    engine::Color pressedColor() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    void FingerDown();
    void FingerUp();
    void PlayPressSound();

    bool pressedSpriteGiven_ = false;
    PressAnimation press_;
};

} // namespace game
