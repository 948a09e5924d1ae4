#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Plays voices on the sound device through SDL_mixer: 44100 Hz stereo asked for (the device may give another
// rate or channel count), signed 16-bit samples, at least 32 mixing channels, more on demand up to
// kMaxChannels. Each voice owns one channel. The samples of a voice are written by a channel effect that
// reads the clip at the voice's pitch and wraps at the end while the loop flag is set, so pitch is exact at
// 1, linearly resampled otherwise, and changes of pitch and loop flag apply while the voice plays. SDL_mixer
// reports finished channels on its audio thread; they pass to the main thread through a mutex-guarded queue
// that Update drains. Only one mixer backend can be open at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kBufferFrames = 512; // about 12 ms at 44100 Hz: a sound answers within a frame
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;

    // Opens the device. `driver` names an SDL audio driver ("dummy" plays to nowhere, for machines without
    // sound); empty leaves the choice to SDL and SDL_AUDIODRIVER. The driver can only be chosen while SDL's
    // audio is not yet initialised elsewhere in the process. Returns null after logging
    // "Audio device could not be opened: REASON" on failure, also when a mixer backend is already open.
    static std::unique_ptr<SdlMixerBackend> Open(const std::string& driver = "");
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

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
    void SetMasterVolume(float volume) override;
    void Update(float gameDeltaSeconds) override;
    std::string_view name() const override { return "sdl_mixer"; }

    int deviceFrequency() const;
    int deviceChannels() const;
    int mixingChannels() const; // channels allocated in SDL_mixer

    struct State; // the device, channels and voices; defined with the implementation

private:
    explicit SdlMixerBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace engine
