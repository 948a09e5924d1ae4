#pragma once

#include "game/stage/GameUISound.h"
#include "game/widgets/UIButtonSound.h"

namespace game {

class SoundController;

// What the buttons and the game screen ask of the sound system, answered by the live sound
// controller (its default click and effect chain, its music mute) and the sound manager (the
// fireworks). The controller installs one in UIButton::Sound and GameUIController::Sound while it
// lives.
class SoundHooks final : public UIButtonSound, public GameUISound {
public:
    explicit SoundHooks(SoundController& controller) : controller_(controller) {}

    std::shared_ptr<engine::AudioClip> SfxButton() const override;
    void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float pitch, bool loop,
                    float volume) override;
    void ButtonClick() override;
    void FireWork() override;
    void Mute() override;
    void Unmute() override;

    // Points the buttons and the game screen at this, unless others are already installed.
    void Install();
    // Takes this out of the places it was installed in.
    void Uninstall();

private:
    SoundController& controller_;
};

} // namespace game
