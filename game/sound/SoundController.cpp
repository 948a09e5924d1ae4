/*
 * Routes sounds to a fixed set of sources through two chains that walk from a starting index until
 * a source can take the clip, then configure and start it. Music bypasses the chains and has one
 * source, whose volume and last stopped clip carry state between StopMusic, ReplayMusic and
 * FadeMusic. Awake claims the shared instance and installs the hooks; OnDestroy undoes both and
 * kills the tweens that call back into this object.
 */
#include "game/sound/SoundController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include "game/core/GlobalController.h"
#include "game/sound/SoundHooks.h"

namespace game {

// Constructor and destructor are defined here because the header only forward-declares SoundHooks,
// and the unique_ptr needs the complete type to delete it.
SoundController::SoundController() = default;
SoundController::~SoundController() = default;

void SoundController::Reflect(engine::FieldVisitor& v) {
    v.Field("efxSource1", efxSource1);
    v.Field("efxSource2", efxSource2);
    v.Field("efxSource3", efxSource3);
    v.Field("efxSource4", efxSource4);
    v.Field("efxSource5", efxSource5);
    v.Field("efxSource6", efxSource6);
    v.Field("efxSource7", efxSource7);
    v.Field("efxSource8", efxSource8);
    v.Field("efxSource9", efxSource9);
    v.Field("ExclusiveSource", ExclusiveSource);
    v.Field("ExclusiveSource1", ExclusiveSource1);
    v.Field("ExclusiveSource2", ExclusiveSource2);
    v.Field("ExclusiveSource3", ExclusiveSource3);
    v.Field("ExclusiveSource4", ExclusiveSource4);
    v.Field("musicSource", musicSource);
    v.Field("SfxButton", sfxButton);
    v.Method("StopAllSounds", [this] { StopAllSounds(); });
    v.Method("PauseSounds", [this] { PauseSounds(); });
    v.Method("UnpauseSounds", [this] { UnpauseSounds(); });
    v.Method("StopMusic", [this] { StopMusic(); });
    v.Method("ReplayMusic", [this] { ReplayMusic(); });
    v.Method("Mute", [this] { Mute(); });
    v.Method("Unmute", [this] { Unmute(); });
}

// Only the instance that wins the slot gets past the first check, so a refused one never installs
// hooks.
void SoundController::Awake() {
    if (!Instance.RegisterFirst(this)) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Only a root object is marked to persist; one with a parent is left to its parent's lifetime.
    if (!gameObject()->parentObject()) {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    hooks_ = std::make_unique<SoundHooks>(*this);
    hooks_->Install();
}

void SoundController::OnDestroy() {
    if (!Instance.Release(this)) {
        return;
    }
    // The hooks come out of the static slots before the unique_ptr frees them; otherwise buttons
    // would keep a dangling pointer.
    if (hooks_) {
        hooks_->Uninstall();
    }
    engine::Tweens::Kill(this);
}

// Array order is chain order, and indices are one below the source numbers: index 3 is efxSource4.
// Pointers to the members are returned, so each call sees the current references.
std::array<SoundController::Source*, SoundController::kEffectSources> SoundController::EffectSources() {
    return {&efxSource1, &efxSource2, &efxSource3, &efxSource4, &efxSource5,
            &efxSource6, &efxSource7, &efxSource8, &efxSource9};
}

std::array<SoundController::Source*, SoundController::kExclusiveSources> SoundController::ExclusiveSources() {
    return {&ExclusiveSource, &ExclusiveSource1, &ExclusiveSource2, &ExclusiveSource3, &ExclusiveSource4};
}

// The clip must not be null, since its path is read here; both chains check that first. All
// settings are written before Play, so nothing from the source's previous sound carries over.
void SoundController::Start(engine::AudioSource& source, const Clip& clip, float pitch, bool loop,
                            float volume) {
    source.clip.Set(clip, clip->path());
    source.volume = volume;
    source.pitch = pitch;
    source.loop = loop;
    source.Play();
}

// One link of the effect chain. A missing source counts as busy, so a scene that leaves one out
// still plays on the others.
engine::AudioSource* SoundController::PlayEffectFrom(int index, const Clip& clip, float pitch, bool loop,
                                                     float volume) {
    if (!clip) {
        return nullptr;
    }
    engine::AudioSource* source = EffectSources()[static_cast<size_t>(index)]->get();
    bool last = index == kEffectSources - 1;
    // With efxSource1 and efxSource2 busy, efxSource3 missing and efxSource4 idle, index 0 moves
    // on to 3 and plays there. The last index skips this test, which ends the recursion and lets
    // it take over a busy source.
    if (!last && (!source || source->isPlaying())) {
        return PlayEffectFrom(index + 1, clip, pitch, loop, volume);
    }
    if (!source) {
        return nullptr;
    }
    Start(*source, clip, pitch, loop, volume);
    return source;
}

// The sound setting is read here, once, before the chain is entered; PlayEffectFrom itself does
// not look at it.
engine::AudioSource* SoundController::PlaySingle(const Clip& clip, float pitch, bool loop, float volume) {
    if (!GlobalController::IsSoundOn) {
        return nullptr;
    }
    return PlayEffectFrom(0, clip, pitch, loop, volume);
}

// The numbered methods differ only in their starting index and never go back to earlier sources:
// PlaySingle1 starts at efxSource2 even when efxSource1 is idle.
engine::AudioSource* SoundController::PlaySingle1(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(1, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle2(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(2, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle3(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(3, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle4(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(4, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle5(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(5, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle6(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(6, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle7(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(7, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingle8(const Clip& c, float p, bool l, float v) {
    return PlayEffectFrom(8, c, p, l, v);
}

// One link of the exclusive chain: each link checks the setting, the clip and its own source's
// clip before handing on, so a loop held by any source it reaches is refused there.
engine::AudioSource* SoundController::PlayExclusiveFrom(int index, const Clip& clip, float pitch, bool loop,
                                                        float volume) {
    engine::AudioSource* source = ExclusiveSources()[static_cast<size_t>(index)]->get();
    if (!GlobalController::IsSoundOn || !clip) {
        return nullptr;
    }
    // Compares the clip held, not whether it is playing, so a loop that was stopped but is still
    // assigned is refused too. One-shots skip this test and may repeat the same clip.
    if (loop && source && source->clip.get() == clip.get()) {
        return nullptr;
    }
    bool last = index == kExclusiveSources - 1;
    if (!last && (!source || source->isPlaying())) {
        return PlayExclusiveFrom(index + 1, clip, pitch, loop, volume);
    }
    if (!source) {
        return nullptr;
    }
    Start(*source, clip, pitch, loop, volume);
    return source;
}

// Starts at the first exclusive source; the numbered variants below enter further along, so clips
// held by earlier sources are not compared.
engine::AudioSource* SoundController::PlaySingleExclusive(const Clip& c, float p, bool l, float v) {
    return PlayExclusiveFrom(0, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingleExclusive1(const Clip& c, float p, bool l, float v) {
    return PlayExclusiveFrom(1, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingleExclusive2(const Clip& c, float p, bool l, float v) {
    return PlayExclusiveFrom(2, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingleExclusive3(const Clip& c, float p, bool l, float v) {
    return PlayExclusiveFrom(3, c, p, l, v);
}
engine::AudioSource* SoundController::PlaySingleExclusive4(const Clip& c, float p, bool l, float v) {
    return PlayExclusiveFrom(4, c, p, l, v);
}

// Playback is not cut: only the loop flag changes. The search runs from efxSource1 upwards and
// stops at the first match, so a second source looping the same clip goes on.
void SoundController::StopLoopSound(const Clip& clip) {
    if (!efxSource1) {
        return;
    }
    for (Source* ref : EffectSources()) {
        engine::AudioSource* source = ref->get();
        if (source && source->clip.get() == clip.get()) {
            source->SetLoop(false);
            return;
        }
    }
}

// Sources that resolve to null are skipped here and in the two methods below, so a partly filled
// set works.
void SoundController::StopAllSounds() {
    for (Source* ref : EffectSources()) {
        if (engine::AudioSource* source = ref->get())
            source->Stop();
    }
}

void SoundController::PauseSounds() {
    for (Source* ref : EffectSources()) {
        if (engine::AudioSource* source = ref->get())
            source->Pause();
    }
}

void SoundController::UnpauseSounds() {
    for (Source* ref : EffectSources()) {
        if (engine::AudioSource* source = ref->get())
            source->UnPause();
    }
}

void SoundController::PlayMusic(const Clip& clip, bool loop) {
    engine::AudioSource* music = musicSource.get();
    if (!music) {
        return;
    }
    // Only the volume is affected, so the track still runs silently and Unmute can bring it in
    // partway through.
    if (!GlobalController::IsSoundOn) {
        music->SetVolume(0);
    }
    music->clip.Set(clip, clip ? clip->path() : std::string());
    music->loop = loop;
    music->Play();
}

void SoundController::StopMusic() {
    engine::AudioSource* music = musicSource.get();
    if (!music) {
        return;
    }
    // Taken as a shared pointer, so the clip stays available for ReplayMusic even after the music
    // source is given another one.
    stoppedMusic_ = music->clip.shared();
    music->Stop();
}

// Restores the clip alone; the source's loop flag and volume stay as they were left.
void SoundController::ReplayMusic() {
    engine::AudioSource* music = musicSource.get();
    if (!music || !stoppedMusic_) {
        return;
    }
    music->clip.Set(stoppedMusic_, stoppedMusic_->path());
    music->Play();
}

void SoundController::Mute() {
    if (engine::AudioSource* music = musicSource.get())
        music->SetVolume(0);
}

// Sets full volume rather than the level before Mute: music at 0.6 comes back at 1.
void SoundController::Unmute() {
    if (engine::AudioSource* music = musicSource.get())
        music->SetVolume(1);
}

void SoundController::FadeMusic(float to, float duration, bool revertOrigin, float from) {
    engine::AudioSource* music = musicSource.get();
    if (!music) {
        return;
    }
    if (from >= 0) {
        music->SetVolume(from);
    }
    // Read after `from` is applied, so a given `from` also becomes the volume to return to. Fading
    // from 0.8 to 0 with revertOrigin stops the music, then sets 0.8 again.
    float origin = music->volume;
    // The callbacks run later and test this reference first, in case the source is gone by then.
    engine::Ref<engine::AudioSource> target(music);
    engine::Tweens::Value(origin, to, duration,
                          [target](float volume) {
                              if (target)
                                  target->SetVolume(volume);
                          })
        .SetTarget(this)
        .OnComplete([this, target, to, revertOrigin, origin] {
            // Compares the requested end value, not the tweened one, so rounding cannot miss it.
            // StopMusic comes before the volume is restored, so the track is not heard jumping
            // back up.
            if (to == 0) {
                StopMusic();
            }
            if (revertOrigin && target) {
                target->SetVolume(origin);
            }
        });
}

} // namespace game
