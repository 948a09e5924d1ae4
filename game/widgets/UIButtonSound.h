#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

// What a button asks of the sound controller when it is pressed: its default click
// (`SoundController.SfxButton`) and `PlaySingle(clip, 1, false, 1)`. The sound controller installs
// its implementation in UIButton::Sound while it lives; without one the buttons stay silent.
class UIButtonSound {
public:
    virtual ~UIButtonSound() = default;
    // The click of buttons that have none of their own; may be null.
    virtual std::shared_ptr<engine::AudioClip> SfxButton() const = 0;
    virtual void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float pitch, bool loop,
                            float volume) = 0;
};

} // namespace game
