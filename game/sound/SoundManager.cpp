#include "game/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/tween/Tweens.h"

#include "game/core/GlobalController.h"
#include "game/sound/SoundController.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"

namespace game {

namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.2f;

void PlayEffect(const engine::Asset<engine::AudioClip>& clip) {
    if (SoundController::Instance) {
        SoundController::Instance->PlaySingle(clip.shared(), 1, false, 1);
    }
}
} // namespace

void SoundManager::Reflect(engine::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
    v.Field("audioSourceLevel", audioSourceLevel);
    v.Field("audioDelete", audioDelete);
    v.Field("audioClips", audioClips);
    v.Field("firework", firework);
    v.Field("buttonClick", buttonClick);
    v.Method("ButtonClick", [] { ButtonClick(); });
    v.Method("FireWork", [] { FireWork(); });
}

void SoundManager::ButtonClick() {
    if (Instance)
        PlayEffect(Instance->buttonClick);
}

void SoundManager::FireWork() {
    if (Instance)
        PlayEffect(Instance->firework);
}

void SoundManager::Drawing() {
    engine::AudioSource* source = Instance ? Instance->audioDelete.get() : nullptr;
    if (!source || source->isPlaying() || !GlobalController::IsSoundOn || !StageController::IsStart) {
        return;
    }
    source->Play();
}

void SoundManager::Awake() {
    if (!Instance.RegisterFirst(this)) {
        duplicate_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!gameObject()->parentObject()) {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
}

// The scene manager keeps its listeners for good, so each subscription holds a token that
// unsubscribing lets go of; a listener whose token is gone does nothing.
void SoundManager::OnEnable() {
    if (duplicate_ || !engine::SceneManager::Exists()) {
        return;
    }
    sceneListener_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> token = sceneListener_;
    engine::SceneManager::Get().AddSceneLoaded([this, token](const std::string&) {
        if (!token.expired())
            OnSceneLoaded();
    });
}

void SoundManager::OnDisable() {
    sceneListener_.reset();
}

void SoundManager::OnDestroy() {
    sceneListener_.reset();
    // The first manager lives until the game shuts down; letting go of the slot then lets a
    // later run in the same process (the tests) make its own.
    Instance.Release(this);
}

// Every load of this engine replaces the scenes but the persistent one.
void SoundManager::OnSceneLoaded() {
    isRunLevelMusic = false;
}

void SoundManager::Update() {
    if (duplicate_) {
        return;
    }
    if (!GlobalController::IsBgmOn) {
        for (engine::AudioSource* source : {audioSource.get(), audioSourceLevel.get()}) {
            if (!source)
                continue;
            engine::Tweens::Kill(source); // a fade still running would raise it again
            source->SetVolume(0);
        }
        isRunMainMusic = false;
        isRunLevelMusic = false;
        return;
    }
    if (StageController::IsStart) {
        if (!isRunLevelMusic && GamePlayController::Instance)
            StartLevelMusic();
    } else if (!isRunMainMusic) {
        StartMenuMusic();
    }
}

void SoundManager::StartLevelMusic() {
    isRunMainMusic = false;
    isRunLevelMusic = true;
    if (audioClips.empty()) {
        SwitchTo({});
        return;
    }
    int drawn = engine::Random::Range(0, static_cast<int>(audioClips.size()));
    SwitchTo(audioClips[static_cast<size_t>(drawn)]);
}

void SoundManager::StartMenuMusic() {
    isRunMainMusic = true;
    isRunLevelMusic = false;
    SwitchTo(audioClips.empty() ? engine::Asset<engine::AudioClip>() : audioClips[0]);
}

// Putting a different clip on the music source restarts it with that clip; the same clip,
// already playing, goes on where it is.
void SoundManager::SwitchTo(const engine::Asset<engine::AudioClip>& clip) {
    if (audioSourceLevel && audioSourceLevel->volume >= 1) {
        Off_Volume_Music(audioSourceLevel.get());
    }
    engine::AudioSource* music = audioSource.get();
    if (!music) {
        return;
    }
    if (!clip) {
        engine::Log::Error("SoundManager on {0}: audioClips has no music clip", gameObject()->name());
        return;
    }
    bool sameClip = music->clip.get() == clip.get();
    music->clip = clip;
    if (!sameClip || !music->isPlaying()) {
        music->Play();
    }
    On_Volume_Music(music);
}

void SoundManager::On_Volume_Music(engine::AudioSource* audio) {
    FadeVolume(audio, 0, 1, kFadeInSeconds);
}

void SoundManager::Off_Volume_Music(engine::AudioSource* audio) {
    FadeVolume(audio, 1, 0, kFadeOutSeconds);
}

void SoundManager::FadeVolume(engine::AudioSource* audio, float from, float to, float seconds) {
    if (!GlobalController::IsBgmOn || !audio) {
        return;
    }
    engine::Tweens::Kill(audio); // the newer fade wins over one still running on this source
    audio->SetVolume(from);
    engine::Ref<engine::AudioSource> target(audio);
    engine::Tweens::Value(from, to, seconds, [target](float volume) {
        if (target)
            target->SetVolume(volume);
    }).SetTarget(audio);
}

} // namespace game
