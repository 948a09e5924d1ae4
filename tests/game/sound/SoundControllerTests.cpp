/*
 * Drives a sound controller whose sources sit on one object and checks which source takes each
 * sound. One-shots search nine effect sources in order, exclusive sounds go down a separate chain
 * of five, and music has its own source with fading and replay. The lists effects and exclusives
 * hold the same sources in search order, so an index names the expected one. Busy or idle depends
 * on the frames a test has run, since sounds end only as time advances.
 */
#include "game/stage/GameUISound.h"
#include "game/widgets/UIButtonSound.h"
#include "tests/game/sound/SoundFixture.h"

using game::GlobalController;
using game::SoundController;

namespace {

class SoundControllerTest : public SoundFixture {};

TEST_F(SoundControllerTest, OneShotsTakeTheFirstIdleEffectSourceAndTheTenthCutsTheNinth) {
    SoundController* sc = MakeController();
    auto one = Clip("one", 1);
    // No frame runs between the calls, so all nine one-second sounds are still playing and the
    // list must match in order.
    std::vector<engine::AudioSource*> used;
    for (int i = 0; i < 9; ++i)
        used.push_back(sc->PlaySingle(one));
    EXPECT_EQ(used, effects);

    auto tenth = Clip("tenth", 1);
    // Pitch, loop and volume are given as well, so the checks below show that the reused source
    // takes the new settings along with the new clip.
    EXPECT_EQ(sc->PlaySingle(tenth, 1.5f, true, 0.25f), effects[8]);
    EXPECT_EQ(effects[8]->clip.get(), tenth.get());
    EXPECT_FLOAT_EQ(effects[8]->pitch, 1.5f);
    EXPECT_TRUE(effects[8]->loop);
    EXPECT_FLOAT_EQ(effects[8]->volume, 0.25f);
    EXPECT_EQ(audio->silent.voiceCount(), 9u) << "the ninth source's first sound is cut off";

    // Once the first source's sound has ended it is the first idle one again.
    effects[0]->Stop();
    Frames(1);
    EXPECT_EQ(sc->PlaySingle(one), effects[0]);
}

TEST_F(SoundControllerTest, AMissingEffectSourceIsPassedOver) {
    SoundController* sc = MakeController();
    sc->efxSource1 = nullptr;
    EXPECT_EQ(sc->PlaySingle(Clip("a", 1)), effects[1]);
    sc->efxSource9 = nullptr;
    // With the first and ninth sources missing and "a" on the second, six of these fill effects[2]
    // to effects[7]. From then on nothing is free.
    for (int i = 0; i < 7; ++i)
        sc->PlaySingle(Clip("b", 1));
    EXPECT_EQ(sc->PlaySingle(Clip("c", 1)), nullptr) << "every source there is busy and the last is missing";
}

TEST_F(SoundControllerTest, WithSoundOffNothingPlaysAndMusicStartsSilent) {
    SoundController* sc = MakeController();
    GlobalController::IsSoundOn = false;
    EXPECT_EQ(sc->PlaySingle(Clip("fx", 1)), nullptr);
    EXPECT_EQ(sc->PlaySingleExclusive(Clip("fx", 1)), nullptr);
    EXPECT_EQ(audio->silent.voiceCount(), 0u);

    // Unlike effects, music does start with the sound off: it loops by default and runs at volume
    // 0.
    sc->PlayMusic(Clip("song", 10));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0);
}

TEST_F(SoundControllerTest, PlayMusicNeverRaisesTheVolumeAndNeedsAClip) {
    SoundController* sc = MakeController();
    EXPECT_EQ(sc->PlaySingle(nullptr), nullptr);
    // A volume below full shows that starting a song leaves the source's volume as it was.
    music->volume = 0.3f;
    sc->PlayMusic(Clip("song", 10), false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
}

TEST_F(SoundControllerTest, FadingMusicOutStopsItAndRestoresTheVolumeForReplay) {
    SoundController* sc = MakeController();
    auto song = Clip("song", 10);
    music->volume = 0.8f;
    sc->PlayMusic(song);
    // Fades from 0.8 to 0 over one second. Thirty frames are half of that, hence 0.4, and the next
    // 31 pass the end, where the song stops and the volume returns to 0.8.
    sc->FadeMusic(0, 1);
    Frames(30);
    EXPECT_NEAR(music->volume, 0.4f, 0.03f);
    EXPECT_TRUE(music->isPlaying());
    Frames(31);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    // The stopped song is remembered, and ReplayMusic starts it again from here.
    EXPECT_EQ(sc->StoppedMusic(), song);

    sc->ReplayMusic();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip.get(), song.get());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(SoundControllerTest, FadingFromAGivenVolumeWithoutRevertKeepsPlayingAtTheTarget) {
    SoundController* sc = MakeController();
    sc->PlayMusic(Clip("song", 10));
    // The arguments are target, seconds, no return to the old volume, and starting volume. The
    // start of 0 applies at once, and 31 frames just exceed the half second.
    sc->FadeMusic(0.6f, 0.5f, false, 0);
    EXPECT_FLOAT_EQ(music->volume, 0);
    Frames(31);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sc->StoppedMusic(), nullptr);
    sc->ReplayMusic(); // nothing was stopped: nothing to replay
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundControllerTest, AnExclusiveLoopIsRefusedWhereItsClipIsHeldEvenAfterTheSourceStopped) {
    SoundController* sc = MakeController();
    auto alarm = Clip("alarm", 0.5f);
    EXPECT_EQ(sc->PlaySingleExclusive(alarm, 1, true), exclusives[0]);
    EXPECT_EQ(sc->PlaySingleExclusive(alarm, 1, true), nullptr);
    // Stopping leaves the clip on the source, and the refusal looks at the clip held and not at
    // whether it is playing.
    exclusives[0]->Stop();
    EXPECT_EQ(sc->PlaySingleExclusive(alarm, 1, true), nullptr);
    // A one-shot of the same clip is no loop: the idle source takes it.
    EXPECT_EQ(sc->PlaySingleExclusive(alarm), exclusives[0]);
}

TEST_F(SoundControllerTest, TheExclusiveChainHandsOnWhenBusyAndTheLastSourceTakesAnyway) {
    SoundController* sc = MakeController();
    auto hum = Clip("hum", 5);
    EXPECT_EQ(sc->PlaySingleExclusive(Clip("a", 5)), exclusives[0]);
    EXPECT_EQ(sc->PlaySingleExclusive(hum, 1, true), exclusives[1]);
    // The busy first source hands on; the second holds the loop and refuses it.
    EXPECT_EQ(sc->PlaySingleExclusive(hum, 1, true), nullptr);
    // Fills the third to fifth sources, so all five are busy when "last" arrives and replaces the
    // sound on the fifth.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(sc->PlaySingleExclusive(Clip("b", 5)), exclusives[i]);
    auto last = Clip("last", 5);
    EXPECT_EQ(sc->PlaySingleExclusive(last), exclusives[4]);
    EXPECT_EQ(exclusives[4]->clip.get(), last.get());
    EXPECT_EQ(sc->PlaySingle(Clip("fx", 1)), effects[0]) << "the effect sources are a separate pool";
}

TEST_F(SoundControllerTest, StopLoopSoundLetsOnlyTheFirstHolderOfTheClipEnd) {
    SoundController* sc = MakeController();
    auto loop = Clip("loop", 0.5f);
    // A different loop on the first source shows that the search goes by clip and not by position.
    sc->PlaySingle(Clip("other", 5), 1, true);
    sc->PlaySingle(loop, 1, true);
    sc->PlaySingle(loop, 1, true);
    sc->PlaySingleExclusive(loop, 1, true);

    sc->StopLoopSound(Clip("nobody", 1));
    EXPECT_TRUE(effects[0]->loop && effects[1]->loop && effects[2]->loop);

    // Only the loop flag of the first match is cleared. The second holder and the exclusive
    // source, which have the same clip, go on looping.
    sc->StopLoopSound(loop);
    EXPECT_TRUE(effects[0]->loop);
    EXPECT_FALSE(effects[1]->loop);
    EXPECT_TRUE(effects[2]->loop);
    EXPECT_TRUE(exclusives[0]->loop);
    // Just longer than the 0.5 s clip, so the pass under way has ended.
    Seconds(0.6f);
    EXPECT_FALSE(effects[1]->isPlaying()) << "it ends after its current pass";
    EXPECT_TRUE(effects[2]->isPlaying());
}

TEST_F(SoundControllerTest, StopPauseAndResumeActOnTheEffectSourcesOnly) {
    SoundController* sc = MakeController();
    sc->PlaySingle(Clip("fx", 1));
    sc->PlaySingleExclusive(Clip("ex", 1));
    sc->PlayMusic(Clip("song", 10));

    sc->PauseSounds();
    Seconds(0.5f);
    EXPECT_FALSE(effects[0]->isPlaying());
    EXPECT_TRUE(exclusives[0]->isPlaying());
    sc->UnpauseSounds();
    // The exclusive sound has now run 1.1 s and ended, while the effect has played only 0.6 s of
    // its one second.
    Seconds(0.6f);
    EXPECT_TRUE(effects[0]->isPlaying()) << "the paused half-second does not count";
    EXPECT_FALSE(exclusives[0]->isPlaying());

    sc->StopAllSounds();
    EXPECT_FALSE(effects[0]->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundControllerTest, TheFirstControllerServesButtonsAndTheGameScreenWhileItLives) {
    SoundController* first = MakeController();
    first->sfxButton.Set(Clip("click", 0.1f));
    // Kept aside because MakeController overwrites the music pointer.
    auto* firstMusic = music;
    // MakeController appends to these lists and then wires as many fields as they hold; with the
    // first nine effect sources left in, it would index past its nine fields.
    effects.clear();
    exclusives.clear();
    // A reference that turns false once the object is destroyed, so it can be tested after the
    // frame.
    engine::Ref<engine::GameObject> second = MakeController()->gameObject();
    Frames(1);
    EXPECT_FALSE(second) << "a second controller removes its own object";
    ASSERT_EQ(SoundController::Instance, first);

    ASSERT_NE(game::UIButton::Sound, nullptr);
    EXPECT_EQ(game::UIButton::Sound->SfxButton(), first->sfxButton.shared());
    // Goes through the static hook that buttons use and must reach the controller's own sources.
    game::UIButton::Sound->PlaySingle(first->sfxButton.shared(), 1, false, 1);
    EXPECT_EQ(Plays("click"), 1);
    ASSERT_NE(game::GameUIController::Sound, nullptr);
    game::GameUIController::Sound->Mute();
    EXPECT_FLOAT_EQ(firstMusic->volume, 0);
    game::GameUIController::Sound->Unmute();
    EXPECT_FLOAT_EQ(firstMusic->volume, 1);

    // Destroying the first controller must clear the instance and both hooks, or they would point
    // at a dead object.
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(SoundController::Instance, nullptr);
    EXPECT_EQ(game::UIButton::Sound, nullptr);
    EXPECT_EQ(game::GameUIController::Sound, nullptr);
}

} // namespace
