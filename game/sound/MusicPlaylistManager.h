#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/co/Co.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

#include "game/stage/MusicPlaylistBase.h"

#include <cstdint>
#include <vector>

namespace game {

// Plays short playlists on the audio source of its own object: the start tracks one after another
// once a level has started, and at the end the win tracks (or lose tracks) in order, each track
// waiting for the one before it to finish. The win and lose lists share one position. Silent with
// sound off (GlobalController::IsSoundOn). Main thread only.
class MusicPlaylistManager : public MusicPlaylistBase {
public:
    std::vector<engine::Asset<engine::AudioClip>> tracksStart;
    std::vector<engine::Asset<engine::AudioClip>> tracksWin;
    std::vector<engine::Asset<engine::AudioClip>> tracksLose;
    engine::Ref<engine::AudioSource> audioSource; // the source on this object, found when enabled
    std::int32_t currentTrackIndex = 0;           // next entry of tracksStart
    std::int32_t currentTrackFinsish = 0;         // next entry of tracksWin or tracksLose
    bool isStart = false;                         // the start playlist has been scheduled

    // The next start track, while the level is not over; each one queues the one after it.
    void PlayNextTrack();
    // The next win track (cutting off a start track); each one queues the one after it.
    void PlayWinTrack() override;
    // The next lose track; logs "Music playlist finished" once the list is used up.
    void PlayLoseTrack();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    // Plays `clip` on the source and calls `next` once the clip's length has passed.
    void PlayThenCall(const engine::Asset<engine::AudioClip>& clip, void (MusicPlaylistManager::*next)());
    engine::Co CoAfter(float seconds, void (MusicPlaylistManager::*next)());
};

} // namespace game
