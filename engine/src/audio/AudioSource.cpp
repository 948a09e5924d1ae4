/*
 * Plays sounds for a component through the current AudioBackend, which is looked up again on each
 * call. The voice in voice_ plays the assigned clip and follows later changes of volume, pitch,
 * loop and mute. One-shots get voices of their own, remembered in oneShots_ so they can be stopped
 * with the component. Disabling stops only the main voice; destroying stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/Assets.h"

namespace engine {

void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
    v.Method("Play", [this] { Play(); });
    v.Method("Stop", [this] { Stop(); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play() {
    AudioBackend& backend = AudioBackend::Current();
    // Playing again restarts the sound. Without this stop the old voice would run on with its id
    // lost once voice_ is overwritten.
    backend.Stop(voice_);
    voice_ = clip ? backend.Play(clip.shared(), EffectiveVolume(), pitch, loop) : kNoVoice;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    AudioBackend& backend = AudioBackend::Current();
    // Ended voices are dropped here so the list does not grow with every sound. Paused ones are
    // tested separately because they do not count as playing.
    std::erase_if(oneShots_, [&](VoiceId v) { return !backend.IsPlaying(v) && !backend.IsPaused(v); });
    // Volume and pitch are fixed at the start: the setters below reach only voice_.
    oneShots_.push_back(backend.Play(oneShot, EffectiveVolume() * volumeScale, pitch, false));
}

void AudioSource::Stop() {
    AudioBackend::Current().Stop(voice_);
    voice_ = kNoVoice;
}

void AudioSource::Pause() {
    AudioBackend::Current().Pause(voice_);
}
void AudioSource::UnPause() {
    AudioBackend::Current().Resume(voice_);
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = AudioBackend::Current();
    if (backend.IsPlaying(voice_)) {
        return true;
    }
    for (VoiceId v : oneShots_) {
        if (backend.IsPlaying(v)) {
            return true;
        }
    }
    return false;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    AudioBackend::Current().SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    AudioBackend::Current().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    AudioBackend& backend = AudioBackend::Current();
    backend.Stop(voice_);
    for (VoiceId v : oneShots_) {
        backend.Stop(v);
    }
    oneShots_.clear();
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::string file = Assets::Resolve(path, {".ogg", ".wav"});
        return file.empty() ? nullptr : AudioClip::Load(file);
    });
}

} // namespace engine
