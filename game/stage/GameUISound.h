#pragma once

namespace game {

// The sounds the game screen asks for: the firework of the victory confetti
// (`SoundManager.FireWork`) and the music switch of the sound toggle (`SoundController.Mute` /
// `Unmute`: music volume 0 / 1). The sound system installs its implementation in
// GameUIController::Sound while it lives; without one the screen stays silent.
class GameUISound {
public:
    virtual ~GameUISound() = default;
    virtual void FireWork() = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
};

} // namespace game
