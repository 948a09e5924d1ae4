#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"

namespace engine {

// Plays a clip on the current audio backend. Volume and pitch changes apply to the playing voice;
// one-shots play alongside and are not stopped by Stop(). Disabling the source stops it; with
// playOnAwake it starts each time it is enabled.
class AudioSource : public Behaviour {
public:
    Asset<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void SetVolume(float v);
    void SetPitch(float p);
    void SetLoop(bool l);
    void SetMute(bool m);
    // Length of the assigned clip in seconds (0 without one).
    float clipLength() const { return clip ? clip->length() : 0; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute ? 0 : volume; }
    VoiceId voice_ = kNoVoice;
    std::vector<VoiceId> oneShots_;
};

// Registers AudioSource and the clip loader (paths under assets/, ".ogg" or ".wav" optional).
void RegisterAudioComponents();

} // namespace engine
