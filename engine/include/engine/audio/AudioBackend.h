#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Names one playing of a clip. Ids are unique for the whole run and never reused, so an id kept after its
// voice ended is harmless: every operation on it does nothing and IsPlaying says false.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// Plays clips as voices. One backend is current for the whole game (Current()); audio sources talk to it.
// All functions are for the main thread. Update runs once per frame; notifications of finished voices are
// delivered there, on the main thread, whatever thread the sound device uses.
class AudioBackend {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning. `volume` is clamped to 0..1 and `pitch` (playback rate: 2 plays twice
    // as fast and an octave higher) to kMinPitch..kMaxPitch. A looping voice plays until stopped.
    // Returns kNoVoice, playing nothing, when the clip is null or cannot be played (reported in the log).
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume = 1, float pitch = 1,
                         bool loop = false) = 0;
    // Ends the voice at once; it appears in finished() after the next Update.
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice is not playing and keeps its place until resumed or stopped.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // True from Play until the voice ends or is stopped, except while it is paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // Clearing the loop flag of a looping voice lets it end after its current pass through the clip; setting
    // it on a voice that plays once makes it go on from the start when it reaches the end.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // Scales every voice's volume; clamped to 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    float masterVolume() const { return masterVolume_; }

    // Once per frame with the scaled frame time. The silent backend's voices advance by it; the mixer's play
    // on the device's own clock and ignore it.
    virtual void Update(float gameDeltaSeconds) = 0;
    // The voices that the last Update found ended (run out or stopped since the Update before it), each
    // listed once in its whole life, in the order they ended. Valid until the next Update.
    const std::vector<VoiceId>& finished() const { return finished_; }

    virtual std::string_view name() const = 0; // "silent" or "sdl_mixer"

    // The mixer on the sound device when `wantSound`, else the silent backend. When the device cannot be
    // opened the reason is logged and the silent backend is returned, so the game always has audio.
    static std::unique_ptr<AudioBackend> Create(bool wantSound);
    // The backend audio sources use. A silent backend is made on first use when none was set.
    static AudioBackend& Current();
    // Replaces (and destroys) the current backend; null returns to the silent default on next use. The app
    // sets null before shutting SDL down, so the mixer closes its device while SDL is still there.
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);

protected:
    static VoiceId NextVoiceId();
    static float ClampVolume(float volume);
    static float ClampPitch(float pitch);

    float masterVolume_ = 1;
    std::vector<VoiceId> finished_;
};

} // namespace engine
