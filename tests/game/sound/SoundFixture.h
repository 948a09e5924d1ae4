/*
 * Gives the sound tests a world in which audio time moves only with frames. A counting backend
 * wraps the silent one, and Frames advances the clock, the world and then the audio, so a sound
 * that ends is noticed by game code in the next frame. Objects are built inactive, wired and then
 * activated. The raw pointers are views for the tests: the world owns the components and the
 * engine owns the backend.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Random.h"

#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/StageController.h"
#include "game/widgets/UIButton.h"
#include "tests/game/GameFixture.h"

#include <map>
#include <string>
#include <vector>

// The silent backend, counting the plays of each clip by name.
class CountingBackend final : public engine::AudioBackend {
public:
    // Counts by clip name before handing on, so two clips with the same name share one count. A
    // call without a clip is passed on uncounted.
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1,
                         float pitch = 1, bool loop = false) override {
        if (clip)
            ++plays[clip->name()];
        return silent.Play(clip, volume, pitch, loop);
    }
    void Stop(engine::VoiceId v) override { silent.Stop(v); }
    void Pause(engine::VoiceId v) override { silent.Pause(v); }
    void Resume(engine::VoiceId v) override { silent.Resume(v); }
    bool IsPlaying(engine::VoiceId v) const override { return silent.IsPlaying(v); }
    bool IsPaused(engine::VoiceId v) const override { return silent.IsPaused(v); }
    void SetVolume(engine::VoiceId v, float volume) override { silent.SetVolume(v, volume); }
    void SetPitch(engine::VoiceId v, float pitch) override { silent.SetPitch(v, pitch); }
    void SetLoop(engine::VoiceId v, bool loop) override { silent.SetLoop(v, loop); }
    void SetMasterVolume(float volume) override { silent.SetMasterVolume(volume); }
    // The wrapper must copy the list of ended voices after each step, because they are recorded in
    // the inner backend and not in this one.
    void Update(float dt) override {
        silent.Update(dt);
        finished_ = silent.finished();
    }
    std::string_view name() const override { return "counting"; }

    // Public so that tests can read the number of live voices directly.
    engine::SilentBackend silent;
    std::map<std::string, int> plays;
};

// A world with tweens and a counting silent backend that advances with every frame; no level is
// being played and no sound object exists until a test makes one.
class SoundFixture : public GameFixture {
protected:
    // The pointer is taken before the move, since the backend's ownership passes to the engine.
    // The fixed seed makes random track choices repeat from run to run.
    void SetUp() override {
        GameFixture::SetUp();
        auto backend = std::make_unique<CountingBackend>();
        audio = backend.get();
        engine::AudioBackend::SetCurrent(std::move(backend));
        engine::Random::Seed(3);
    }
    // The backend goes last, so it is still current while the base fixture tears down; afterwards
    // audio must not be used.
    void TearDown() override {
        GameFixture::TearDown();
        engine::AudioBackend::SetCurrent(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::Advance(1.0f / 60);
            world.Frame();
            audio->Update(engine::Time::deltaTime());
        }
    }
    // Adding a half rounds to the nearest frame where the cast alone would cut off: 0.75 s gives
    // 45 frames and 1.1 s gives 66.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A silent clip of `seconds` (at 1000 Hz, so lengths are exact to the millisecond).
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        // The vector starts with zeros, which is silence, and 0.3 s becomes 300 samples on one
        // channel.
        return engine::AudioClip::Create(name, 1000, 1,
                                         std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000)));
    }
    static engine::AudioSource* Source(engine::GameObject* on, float volume = 1) {
        auto* source = on->AddComponent<engine::AudioSource>();
        source->volume = volume;
        return source;
    }
    // Uses find, so asking about a clip that never played gives 0 and adds no entry.
    int Plays(const std::string& clip) const {
        auto it = audio->plays.find(clip);
        return it == audio->plays.end() ? 0 : it->second;
    }

    // A sound controller with all its sources, as the splash scene sets it up.
    game::SoundController* MakeController() {
        auto* o = engine::GameObject::Create("SoundRoot");
        o->SetActive(false);
        auto* sc = o->AddComponent<game::SoundController>();
        // Appends to the fixture's lists, so a test that makes a second controller has to clear
        // them first.
        for (int i = 0; i < game::SoundController::kEffectSources; ++i)
            effects.push_back(Source(o));
        for (int i = 0; i < game::SoundController::kExclusiveSources; ++i)
            exclusives.push_back(Source(o));
        // The controller keeps its sources in separate fields; this array puts them in search
        // order so that effects[i] matches field i + 1.
        SoundController::Source* efx[] = {&sc->efxSource1, &sc->efxSource2, &sc->efxSource3,
                                          &sc->efxSource4, &sc->efxSource5, &sc->efxSource6,
                                          &sc->efxSource7, &sc->efxSource8, &sc->efxSource9};
        for (size_t i = 0; i < effects.size(); ++i)
            *efx[i] = effects[i];
        SoundController::Source* excl[] = {&sc->ExclusiveSource, &sc->ExclusiveSource1, &sc->ExclusiveSource2,
                                           &sc->ExclusiveSource3, &sc->ExclusiveSource4};
        for (size_t i = 0; i < exclusives.size(); ++i)
            *excl[i] = exclusives[i];
        music = Source(o);
        sc->musicSource = music;
        // Activated only now, when every source is assigned.
        o->SetActive(true);
        return sc;
    }

    // A level is being played: the stage has started and the level's controller exists.
    void StartLevel() {
        // Creates a controller only while the pointer is null, so repeated calls keep the same
        // level. A test whose level was destroyed must reset the pointer before starting another.
        game::StageController::IsStart = true;
        if (!gameplay)
            gameplay = engine::GameObject::Create("Level")->AddComponent<game::GamePlayController>();
    }

    using SoundController = game::SoundController;
    CountingBackend* audio = nullptr;
    std::vector<engine::AudioSource*> effects;
    std::vector<engine::AudioSource*> exclusives;
    engine::AudioSource* music = nullptr;
    game::GamePlayController* gameplay = nullptr;
};
