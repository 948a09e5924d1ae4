/*
 * Runs each playlist as a chain of timed calls: a play method checks its conditions, hands one
 * clip to PlayThenCall and advances its index, and a coroutine calls the same method again after
 * the clip's length. Update starts the first chain; the win and lose chains begin when their
 * methods are called. A chain ends when its method returns early, because nothing is queued then.
 */
#include "game/sound/MusicPlaylistManager.h"

#include "engine/co/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include "game/core/GlobalController.h"
#include "game/stage/StageController.h"

namespace game {

namespace {
constexpr float kStartDelaySeconds = 0.2f;

bool StageIsOver() {
    return StageController::Instance && StageController::Instance->IsOver;
}

// With three entries, 0 to 2 pass and -1 or 3 fail; an empty list fails for every index.
template <class List> bool Has(const List& list, std::int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
} // namespace

void MusicPlaylistManager::Reflect(engine::FieldVisitor& v) {
    v.Field("tracksStart", tracksStart);
    v.Field("tracksWin", tracksWin);
    v.Field("tracksLose", tracksLose);
    v.Field("currentTrackIndex", currentTrackIndex);
    v.Field("currentTrackFinsish", currentTrackFinsish);
    v.Method("PlayNextTrack", [this] { PlayNextTrack(); });
    v.Method("PlayWinTrack", [this] { PlayWinTrack(); });
    v.Method("PlayLoseTrack", [this] { PlayLoseTrack(); });
}

void MusicPlaylistManager::OnEnable() {
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) {
        audioSource->SetLoop(false);
    }
}

void MusicPlaylistManager::Update() {
    if (!StageController::IsStart || isStart) {
        return;
    }
    // Set before the delay runs out, so the frames in between do not schedule a second chain.
    isStart = true;
    engine::Tweens::DelayedCall(kStartDelaySeconds, [this] { PlayNextTrack(); }).SetTarget(this);
}

void MusicPlaylistManager::PlayNextTrack() {
    if (!Has(tracksStart, currentTrackIndex) || !GlobalController::IsSoundOn || StageIsOver() ||
        !audioSource) {
        return;
    }
    PlayThenCall(tracksStart[static_cast<size_t>(currentTrackIndex)], &MusicPlaylistManager::PlayNextTrack);
    // Three tracks take the index from 0 to 3, and the fourth call then stops at Has.
    ++currentTrackIndex;
}

void MusicPlaylistManager::PlayWinTrack() {
    if (!Has(tracksWin, currentTrackFinsish) || !GlobalController::IsSoundOn) {
        return;
    }
    PlayThenCall(tracksWin[static_cast<size_t>(currentTrackFinsish)], &MusicPlaylistManager::PlayWinTrack);
    ++currentTrackFinsish;
}

void MusicPlaylistManager::PlayLoseTrack() {
    // Tested before the sound setting, so the end is logged even with sound off.
    if (!Has(tracksLose, currentTrackFinsish)) {
        engine::Log::Info("Music playlist finished");
        return;
    }
    if (!GlobalController::IsSoundOn) {
        return;
    }
    PlayThenCall(tracksLose[static_cast<size_t>(currentTrackFinsish)], &MusicPlaylistManager::PlayLoseTrack);
    ++currentTrackFinsish;
}

// Without a source the track is skipped but its wait still runs, so the list keeps its pace.
void MusicPlaylistManager::PlayThenCall(const engine::Asset<engine::AudioClip>& clip,
                                        void (MusicPlaylistManager::*next)()) {
    if (engine::AudioSource* source = audioSource.get()) {
        source->clip = clip;
        source->Play();
    }
    // A missing clip waits zero seconds, so an empty entry does not end the chain.
    StartCoroutine(CoAfter(clip ? clip->length() : 0.0f, next));
}

engine::Co MusicPlaylistManager::CoAfter(float seconds, void (MusicPlaylistManager::*next)()) {
    co_await engine::Wait(seconds);
    (this->*next)();
}

} // namespace game
