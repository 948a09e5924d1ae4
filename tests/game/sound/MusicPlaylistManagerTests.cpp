/*
 * Plays short lists of one-second tracks through a single audio source and checks which track
 * sounds at which moment. The start list is set off by the static IsStart flag, while the win and
 * lose lists are started by direct calls and advance one common counter. Time moves only when a
 * test runs frames, so the waits are chosen to land between two track changes.
 */
#include "engine/core/LogCapture.h"

#include "game/sound/MusicPlaylistManager.h"
#include "tests/game/sound/SoundFixture.h"

using game::GlobalController;
using game::MusicPlaylistManager;

namespace {

class MusicPlaylistTest : public SoundFixture {
protected:
    // The object stays inactive until the source and the three lists are in place, so the playlist
    // comes alive fully wired. The stage is disabled because the tests set its flags by hand.
    void SetUp() override {
        SoundFixture::SetUp();
        stage = engine::GameObject::Create("Stage")->AddComponent<game::StageController>();
        stage->SetEnabled(false);
        game::StageController::Instance = stage;
        auto* o = engine::GameObject::Create("Playlist");
        o->SetActive(false);
        source = Source(o);
        // Set to the wrong value on purpose, so that the first test can see the playlist turn it
        // off.
        source->loop = true;
        playlist = o->AddComponent<MusicPlaylistManager>();
        playlist->tracksStart = Tracks({"start_1", "start_2"});
        playlist->tracksWin = Tracks({"win_1", "win_2"});
        playlist->tracksLose = Tracks({"lose_1", "lose_2", "lose_3"});
        o->SetActive(true);
    }
    // Tracks of one second each.
    static std::vector<engine::Asset<engine::AudioClip>> Tracks(std::vector<std::string> names) {
        std::vector<engine::Asset<engine::AudioClip>> tracks;
        for (auto& n : names)
            tracks.emplace_back(Clip(n, 1));
        return tracks;
    }
    // Empty when the source is silent, even if it still holds a clip.
    std::string Playing() const { return source->isPlaying() ? source->clip->name() : ""; }

    game::StageController* stage = nullptr;
    engine::AudioSource* source = nullptr;
    MusicPlaylistManager* playlist = nullptr;
};

TEST_F(MusicPlaylistTest, TheStartTracksPlayOnceInOrderFromShortlyAfterTheLevelStarts) {
    EXPECT_FALSE(source->loop) << "a playlist source plays each track once";
    Seconds(1);
    EXPECT_EQ(Playing(), "");
    game::StageController::IsStart = true;
    // Eleven frames are 0.18 s, just short of the delay, and two more make 0.22 s, just past it.
    Frames(11);
    EXPECT_EQ(Playing(), "");
    Frames(2); // 0.2 s after the start
    EXPECT_EQ(Playing(), "start_1");
    Seconds(1);
    EXPECT_EQ(Playing(), "start_2");
    Seconds(1.1f);
    EXPECT_EQ(Playing(), "");
    // The index rests one past the last track, which marks the list as used up.
    EXPECT_EQ(playlist->currentTrackIndex, 2);

    game::StageController::IsStart = false;
    Frames(1);
    game::StageController::IsStart = true;
    Seconds(1);
    EXPECT_EQ(Plays("start_1"), 1) << "scheduled once per manager";
}

// start_1 begins at about 0.2 s and is cut at 0.5 s, so its one-second wait runs out near 1.2 s,
// inside the 0.75 s stretch. win_1 began at 0.5 s and gives way to win_2 near 1.5 s.
TEST_F(MusicPlaylistTest, TheEndOfTheLevelStopsTheStartPlaylistAndAWinTrackCutsIn) {
    game::StageController::IsStart = true;
    Seconds(0.5f);
    EXPECT_EQ(Playing(), "start_1");
    stage->IsOver = true;
    playlist->PlayWinTrack();
    EXPECT_EQ(Playing(), "win_1");
    Seconds(0.75f); // the start track's wait ends and plays nothing
    EXPECT_EQ(Playing(), "win_1");
    Seconds(0.5f);
    EXPECT_EQ(Playing(), "win_2");
    Seconds(1.1f);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Plays("start_2"), 0);
    EXPECT_EQ(playlist->currentTrackFinsish, 2);
}

TEST_F(MusicPlaylistTest, WinAndLoseShareOneCounterAndAUsedUpLoseListSaysSo) {
    engine::LogCapture log;
    playlist->PlayWinTrack();
    Seconds(2.1f);
    EXPECT_EQ(Plays("win_2"), 1);
    playlist->PlayLoseTrack();
    EXPECT_EQ(Playing(), "lose_3") << "after two win tracks the lose list begins at its third";
    EXPECT_FALSE(log.HasInfo("Music playlist finished"));
    Seconds(1.1f);
    EXPECT_EQ(Plays("lose_1") + Plays("lose_2"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Music playlist finished"), 1);

    // The counter now stands at 3, past a list of one track.
    playlist->tracksLose.resize(1);
    log.Clear();
    playlist->PlayLoseTrack();
    EXPECT_TRUE(log.HasInfo("Music playlist finished")) << "at once when the counter is past the list";
    EXPECT_EQ(Playing(), "");
}

// Skipped tracks are not counted as played, so both counters remain at 0.
TEST_F(MusicPlaylistTest, WithSoundOffNoTrackPlaysAndTheListsKeepTheirPlace) {
    GlobalController::IsSoundOn = false;
    game::StageController::IsStart = true;
    Seconds(1);
    playlist->PlayWinTrack();
    playlist->PlayLoseTrack();
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(playlist->currentTrackIndex, 0);
    EXPECT_EQ(playlist->currentTrackFinsish, 0);
}

} // namespace
