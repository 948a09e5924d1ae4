#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

#include "game/core/InstanceSlot.h"

#include <array>
#include <memory>

namespace game {

class SoundHooks;

// The one owner of the game's general audio sources: nine effect sources for one-shots and loops,
// five exclusive sources for loops that must not start twice, and the music source. Playing a clip
// returns the source used, so the caller can stop or adjust that one sound. Effects follow the
// player's sound setting (GlobalController::IsSoundOn); music is silenced and restored by Mute and
// Unmute. One instance survives scene loads; a later one destroys its own object. While it lives it
// serves the buttons' press sound and the game screen's sounds. Main thread only.
class SoundController : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Ref<engine::AudioSource>;

    static constexpr int kEffectSources = 9;
    static constexpr int kExclusiveSources = 5;

    // The live controller, or null.
    static inline InstanceSlot<SoundController> Instance;

    Source efxSource1, efxSource2, efxSource3, efxSource4, efxSource5, efxSource6, efxSource7, efxSource8,
        efxSource9;
    Source ExclusiveSource, ExclusiveSource1, ExclusiveSource2, ExclusiveSource3, ExclusiveSource4;
    Source musicSource;
    // The default press sound of buttons that have none of their own ("SfxButton" in scene data).
    engine::Asset<engine::AudioClip> sfxButton;

    SoundController();
    ~SoundController() override;

    // The clip that was on the music source when StopMusic last ran.
    const Clip& StoppedMusic() const { return stoppedMusic_; }

    // The effect chain: the first idle source of efxSource1..efxSource9, or efxSource9 cutting off
    // what it plays when all are busy. Null, playing nothing, with sound off or without a clip.
    engine::AudioSource* PlaySingle(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    // The links of the chain from efxSource2 (PlaySingle1) to efxSource9 (PlaySingle8): each
    // plays on its source when idle and hands on when busy; the last one takes its source anyway.
    engine::AudioSource* PlaySingle1(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle2(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle3(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle4(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle5(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle6(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle7(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);
    engine::AudioSource* PlaySingle8(const Clip& clip, float pitch = 1, bool loop = false, float volume = 1);

    // The exclusive chain over ExclusiveSource..ExclusiveSource4. Each link refuses (null) with
    // sound off, without a clip, or when a loop is asked for and its source already holds that
    // clip, playing or not; hands on when its source is busy; ExclusiveSource4 takes its source
    // anyway.
    engine::AudioSource* PlaySingleExclusive(const Clip& clip, float pitch = 1, bool loop = false,
                                             float volume = 1);
    engine::AudioSource* PlaySingleExclusive1(const Clip& clip, float pitch = 1, bool loop = false,
                                              float volume = 1);
    engine::AudioSource* PlaySingleExclusive2(const Clip& clip, float pitch = 1, bool loop = false,
                                              float volume = 1);
    engine::AudioSource* PlaySingleExclusive3(const Clip& clip, float pitch = 1, bool loop = false,
                                              float volume = 1);
    engine::AudioSource* PlaySingleExclusive4(const Clip& clip, float pitch = 1, bool loop = false,
                                              float volume = 1);

    // Clears the loop flag of the first effect source holding `clip`, so it ends after this pass.
    void StopLoopSound(const Clip& clip);
    // Stop, pause or resume the nine effect sources (not the exclusive ones, not the music).
    void StopAllSounds();
    void PauseSounds();
    void UnpauseSounds();

    // Plays `clip` on the music source; with sound off it starts at volume 0. Never raises the volume.
    void PlayMusic(const Clip& clip, bool loop = true);
    void StopMusic();
    // Plays the clip StopMusic remembered, if any.
    void ReplayMusic();
    void Mute();   // music volume 0
    void Unmute(); // music volume 1
    // Tweens the music volume (linear) from `from` (when >= 0; else the current volume) to `to`
    // over `duration` seconds. Fading to 0 ends in StopMusic; with `revertOrigin` the volume then
    // returns to its value at the start, ready for ReplayMusic.
    void FadeMusic(float to, float duration, bool revertOrigin = true, float from = -1);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<Source*, kEffectSources> EffectSources();
    std::array<Source*, kExclusiveSources> ExclusiveSources();
    engine::AudioSource* PlayEffectFrom(int index, const Clip& clip, float pitch, bool loop, float volume);
    engine::AudioSource* PlayExclusiveFrom(int index, const Clip& clip, float pitch, bool loop, float volume);
    static void Start(engine::AudioSource& source, const Clip& clip, float pitch, bool loop, float volume);

    Clip stoppedMusic_;
    std::unique_ptr<SoundHooks> hooks_;
};

} // namespace game
