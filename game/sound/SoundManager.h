#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

#include "game/core/InstanceSlot.h"

#include <memory>
#include <vector>

namespace game {

// Decides which background music plays: the menu track (audioClips[0]) outside a level and a
// randomly drawn track while a level is played, switched with short fades and silenced while the
// background-music setting (GlobalController::IsBgmOn) is off. Also names the game's fixed effects.
// One instance survives scene loads; a later one destroys its own object. Main thread only.
class SoundManager : public engine::Behaviour {
public:
    // The live manager; null before the first one was created or after it was destroyed.
    static inline InstanceSlot<SoundManager> Instance;

    engine::Ref<engine::AudioSource> audioSource;             // plays the menu and the level music
    engine::Ref<engine::AudioSource> audioSourceLevel;        // only ever faded out or silenced here
    engine::Ref<engine::AudioSource> audioDelete;             // the drawing sound (its clip set in the scene)
    std::vector<engine::Asset<engine::AudioClip>> audioClips; // [0] the menu track; any for a level
    engine::Asset<engine::AudioClip> firework;
    engine::Asset<engine::AudioClip> buttonClick;
    bool isRunMainMusic = false;  // the menu music has been started
    bool isRunLevelMusic = false; // a level track has been started

    // The click of the game's own buttons, through the sound controller.
    static void ButtonClick();
    // The fireworks of the victory confetti, through the sound controller.
    static void FireWork();
    // One call per new vertex of a drawn stroke: plays the drawing clip once unless it is still
    // playing, so a stroke sounds as whole, non-overlapping plays. Silent with sound off or
    // outside a level.
    static void Drawing();

    // Fades `audio` in (volume 0 to 1 in 0.5 s) or out (1 to 0 in 0.2 s); nothing while the
    // background music is off or without a source.
    void On_Volume_Music(engine::AudioSource* audio);
    void Off_Volume_Music(engine::AudioSource* audio);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void StartLevelMusic();
    void StartMenuMusic();
    void SwitchTo(const engine::Asset<engine::AudioClip>& clip);
    void FadeVolume(engine::AudioSource* audio, float from, float to, float seconds);

    bool duplicate_ = false;              // destroyed at creation: a manager already existed
    std::shared_ptr<bool> sceneListener_; // alive while subscribed to scene loads
};

} // namespace game
