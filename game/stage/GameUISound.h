#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

// The sounds the stage asks for: the click of its buttons (`SoundManager.ButtonClick`), one effect
// (`SoundController.PlaySingle`: the win jingle, the missed tap), the firework of the victory
// confetti (`SoundManager.FireWork`) and the music switch of the sound toggle (`SoundController.Mute`
// / `Unmute`: music volume 0 / 1). The sound system installs its implementation in
// GameUIController::Sound while it lives; without one the stage stays silent.
class GameUISound {
public:
    virtual ~GameUISound() = default;
    virtual void ButtonClick() = 0;
    virtual void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float pitch, bool loop,
                            float volume) = 0;
    virtual void FireWork() = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
};

} // namespace game
