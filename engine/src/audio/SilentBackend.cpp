/*
 * Plays no sound but keeps time for voices, so that they start, pause, loop and end as game time
 * passes. Play puts a voice in a map under a new id, and the other calls look it up through Find,
 * which hides voices that have ended. Update moves each running voice forward and is the only
 * place that erases entries. An ended voice goes through two lists: End adds its id to one, and
 * the next swap in Update publishes it in finished_.
 */
#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace engine {

VoiceId SilentBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                            bool loop) {
    if (!clip) {
        return kNoVoice;
    }
    VoiceId id = NextVoiceId();
    Voice& voice = voices_[id];
    voice.clip = clip;
    // Length in seconds: 44100 samples at 22050 Hz give 2.0. The cast keeps the fraction, and a
    // frequency of 0 gives length 0 instead of a division by zero.
    voice.length = clip->frequency() > 0 ? double(clip->samples()) / clip->frequency() : 0.0;
    voice.volume = ClampVolume(volume);
    voice.pitch = ClampPitch(pitch);
    voice.loop = loop;
    return id;
}

SilentBackend::Voice* SilentBackend::Find(VoiceId id) {
    auto found = voices_.find(id);
    return found == voices_.end() || found->second.ended ? nullptr : &found->second;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId id) const {
    auto found = voices_.find(id);
    return found == voices_.end() || found->second.ended ? nullptr : &found->second;
}

// Only marks the entry, because Update calls this while iterating over voices_ and erasing here
// would break its loop. The clip is let go at once, and callers pass a voice that has not ended,
// so an id is queued once.
void SilentBackend::End(VoiceId id, Voice& voice) {
    voice.ended = true;
    voice.clip.reset();
    ended_.push_back(id);
}

void SilentBackend::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        End(id, *voice);
    }
}

void SilentBackend::Pause(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->paused = true;
    }
}

void SilentBackend::Resume(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->paused = false;
    }
}

bool SilentBackend::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && !voice->paused;
}

bool SilentBackend::IsPaused(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->paused;
}

void SilentBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) {
        voice->volume = ClampVolume(volume);
    }
}

void SilentBackend::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) {
        voice->pitch = ClampPitch(pitch);
    }
}

void SilentBackend::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

void SilentBackend::Update(float gameDeltaSeconds) {
    // A zero, negative or NaN delta counts as no time, so positions never run backwards through
    // it.
    double delta = gameDeltaSeconds > 0 ? gameDeltaSeconds : 0.0;
    for (auto& [id, voice] : voices_) {
        if (voice.ended || voice.paused) {
            continue;
        }
        voice.position += delta * voice.pitch;
        // Like the mixer, a clip without samples ends at once, looping or not.
        if (voice.position >= voice.length && (!voice.loop || voice.length <= 0)) {
            End(id, voice);
        } else if (voice.position >= voice.length) {
            // Keeps the overshoot so that loops do not drift: length 2.0 and position 2.4 continue
            // at 0.4.
            voice.position = std::fmod(voice.position, voice.length);
        }
    }
    // finished_ now holds the ids ended since the last Update, by Stop or by running out; the ids
    // of the round before are dropped.
    finished_.swap(ended_);
    ended_.clear();
    std::erase_if(voices_, [](const auto& entry) { return entry.second.ended; });
}

double SilentBackend::position(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->position : 0.0;
}

float SilentBackend::volume(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->volume : 0.0f;
}

std::size_t SilentBackend::voiceCount() const {
    std::size_t count = 0;
    for (const auto& [id, voice] : voices_) {
        count += !voice.ended;
    }
    return count;
}

} // namespace engine
