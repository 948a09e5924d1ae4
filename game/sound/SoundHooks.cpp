/*
 * Adapts two sound interfaces to the controller and the sound manager by plain forwarding. Install
 * and Uninstall manage the static pointers through which callers reach it, and the controller
 * reference must outlive the object.
 */
#include "game/sound/SoundHooks.h"

#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameUIController.h"
#include "game/widgets/UIButton.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundHooks::SfxButton() const {
    return controller_.sfxButton.shared();
}

void SoundHooks::PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float pitch, bool loop,
                            float volume) {
    controller_.PlaySingle(clip, pitch, loop, volume);
}

// Goes through the manager's static method, which plays its own click clip, not the controller's
// sfxButton.
void SoundHooks::ButtonClick() {
    SoundManager::ButtonClick();
}

void SoundHooks::FireWork() {
    SoundManager::FireWork();
}
void SoundHooks::Mute() {
    controller_.Mute();
}
void SoundHooks::Unmute() {
    controller_.Unmute();
}

// The two slots are filled independently, so this may serve one and not the other.
void SoundHooks::Install() {
    if (!UIButton::Sound)
        UIButton::Sound = this;
    if (!GameUIController::Sound)
        GameUIController::Sound = this;
}

// Comparing with this leaves another object's installation untouched.
void SoundHooks::Uninstall() {
    if (UIButton::Sound == this)
        UIButton::Sound = nullptr;
    if (GameUIController::Sound == this)
        GameUIController::Sound = nullptr;
}

} // namespace game
