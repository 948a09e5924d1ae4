#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <map>

namespace engine {

// Plays nothing, by game time: a voice is playing until its clip's length has passed in the time fed to
// Update, scaled by its pitch; a looping voice plays until stopped; a paused voice's clock stands still.
// Headless runs and tests use it, so their sound timing is exact and never waits on the wall clock.
class SilentBackend final : public AudioBackend {
public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume = 1, float pitch = 1,
                 bool loop = false) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override { masterVolume_ = ClampVolume(volume); }
    void Update(float gameDeltaSeconds) override;
    std::string_view name() const override { return "silent"; }

    // Seconds played into the current pass of the clip (0 for unknown voices).
    double position(VoiceId voice) const;
    float volume(VoiceId voice) const; // 0 for unknown voices
    // Voices playing or paused.
    std::size_t voiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double length = 0;
        double position = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void End(VoiceId id, Voice& voice);

    std::map<VoiceId, Voice> voices_; // ordered by id: voices ending in one Update are listed oldest first
    std::vector<VoiceId> ended_;      // ended since the last Update, in order
};

} // namespace engine
