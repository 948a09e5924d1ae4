/*
 * Checks the backend that makes no sound but keeps voices running on game time. Time moves only
 * through Update, so the tests count fixed steps of 1/60 s and can predict the exact step in which
 * a clip ends. They cover how pitch, pause, looping and stopping change that step, and how an
 * ended voice appears once in finished() and is then forgotten.
 */
#include "engine/audio/SilentBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// The float nearest to 1/60 is slightly larger than 1/60, so 30 steps add up to just over 0.5 s
// instead of falling short and costing an extra frame.
constexpr float kFrame = 1.0f / 60;

// Clips of exact lengths: 1000 Hz makes every frame a millisecond.
std::shared_ptr<AudioClip> ClipOfSeconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 250.5, which is cut to
    // 250. The samples are all zero, since only their count matters here.
    return AudioClip::Create("clip", 1000, 1, std::vector<std::int16_t>(size_t(seconds * 1000 + 0.5)));
}

class SilentBackendTest : public testing::Test {
protected:
    // Frames until the voice stops playing (at most `limit`).
    int FramesUntilSilent(VoiceId voice, int limit = 1000) {
        // The result counts Updates from 1, and -1 means the voice still played after the limit. A
        // paused voice does not count as playing either, so it would return 1.
        for (int frame = 1; frame <= limit; ++frame) {
            audio.Update(kFrame);
            if (!audio.IsPlaying(voice)) {
                return frame;
            }
        }
        return -1;
    }
    bool Finished(VoiceId voice) const {
        const auto& list = audio.finished();
        return std::find(list.begin(), list.end(), voice) != list.end();
    }

    SilentBackend audio;
};

TEST_F(SilentBackendTest, PlaysUntilTheClipLengthHasPassedInGameTime) {
    VoiceId voice = audio.Play(ClipOfSeconds(0.5));
    ASSERT_NE(voice, kNoVoice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // 0.5 s is 30 frames of 1/60 s: playing after 29, ended on the 30th.
    EXPECT_EQ(FramesUntilSilent(voice), 30);
}

// The expected count is 60 divided by the pitch after clamping: 60 / 0.01 = 6000 and 60 / 3 = 20.
struct PitchCase {
    float pitch;
    int frames; // frames of 1/60 s until a 1 s clip ends
    friend void PrintTo(const PitchCase& c, std::ostream* out) { *out << "pitch " << c.pitch; }
};

class SilentBackendPitch : public SilentBackendTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(SilentBackendPitch, ScalesTheTimeAClipTakes) {
    VoiceId voice = audio.Play(ClipOfSeconds(1), 1, GetParam().pitch);
    // The default limit of 1000 would return -1 for the slowest case, which needs 6000 frames.
    EXPECT_EQ(FramesUntilSilent(voice, 7000), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Rates, SilentBackendPitch,
                         testing::Values(PitchCase{1, 60}, PitchCase{2, 30}, PitchCase{0.5f, 120},
                                         PitchCase{-1, 6000}, // clamped to the lowest pitch, 0.01
                                         PitchCase{10, 20}),  // clamped to the highest pitch, 3
                         [](const testing::TestParamInfo<PitchCase>& info) {
                             // The index is used because a pitch such as 0.5 or -1 contains
                             // characters that a test name may not have.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(SilentBackendTest, ReportsAFinishedVoiceOnceInTheUpdateItEnds) {
    VoiceId voice = audio.Play(ClipOfSeconds(0.1));
    int reports = 0;
    int reportedAt = -1;
    // Runs well past the end at frame 6, so a repeated report would be counted.
    for (int frame = 1; frame <= 20; ++frame) {
        audio.Update(kFrame);
        if (Finished(voice)) {
            ++reports;
            reportedAt = frame;
        }
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reportedAt, 6); // 0.1 s = 6 frames
}

TEST_F(SilentBackendTest, PauseStopsTheClockAndResumeGoesOn) {
    VoiceId voice = audio.Play(ClipOfSeconds(0.5));
    for (int i = 0; i < 10; ++i) {
        audio.Update(kFrame);
    }
    audio.Pause(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsPaused(voice));
    // 100 frames are longer than the whole clip of 30, so a clock that ran on during the pause
    // would have ended the voice.
    for (int i = 0; i < 100; ++i) {
        audio.Update(kFrame);
    }
    EXPECT_TRUE(audio.IsPaused(voice));
    EXPECT_TRUE(audio.finished().empty());
    audio.Resume(voice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // 10 of the 30 frames were played before the pause, which leaves 20.
    EXPECT_EQ(FramesUntilSilent(voice), 20);
    EXPECT_TRUE(Finished(voice));
}

TEST_F(SilentBackendTest, StopEndsAtOnceAndIsReportedInTheNextUpdate) {
    VoiceId playing = audio.Play(ClipOfSeconds(1));
    VoiceId paused = audio.Play(ClipOfSeconds(1));
    audio.Pause(paused);
    audio.Stop(playing);
    audio.Stop(paused);
    EXPECT_FALSE(audio.IsPlaying(playing));
    EXPECT_FALSE(audio.IsPaused(paused));
    // A stopped voice that waits for its report must not come back to life.
    audio.Resume(paused);
    EXPECT_FALSE(audio.IsPlaying(paused));
    audio.Update(kFrame);
    EXPECT_EQ(audio.finished(), (std::vector<VoiceId>{playing, paused}));
    // The voice has already been reported, so stopping it again must not produce a second report.
    audio.Stop(playing);
    audio.Update(kFrame);
    EXPECT_TRUE(audio.finished().empty());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(SilentBackendTest, LoopingVoicePlaysUntilStopped) {
    VoiceId voice = audio.Play(ClipOfSeconds(0.25), 1, 1, true);
    // 600 frames are ten seconds; -1 is the wanted result, as the voice never fell silent.
    EXPECT_EQ(FramesUntilSilent(voice, 600), -1);
    EXPECT_NEAR(audio.position(voice), 0.0, 1e-3); // ten seconds are exactly forty passes
}

TEST_F(SilentBackendTest, ClearingTheLoopFlagEndsTheVoiceAfterItsCurrentPass) {
    VoiceId voice = audio.Play(ClipOfSeconds(1), 1, 1, true);
    for (int i = 0; i < 90; ++i) { // one and a half passes
        audio.Update(kFrame);
    }
    audio.SetLoop(voice, false);
    // After 90 frames the voice is 0.5 s into its second pass, so 30 frames remain.
    EXPECT_EQ(FramesUntilSilent(voice), 30);
}

TEST_F(SilentBackendTest, SettingTheLoopFlagKeepsAOneShotGoing) {
    VoiceId voice = audio.Play(ClipOfSeconds(0.5));
    audio.Update(kFrame);
    audio.SetLoop(voice, true);
    // 300 frames are five seconds, ten times the length of the clip.
    EXPECT_EQ(FramesUntilSilent(voice, 300), -1);
}

TEST_F(SilentBackendTest, PitchChangeAppliesFromTheNextUpdate) {
    VoiceId voice = audio.Play(ClipOfSeconds(1));
    for (int i = 0; i < 30; ++i) {
        audio.Update(kFrame);
    }
    audio.SetPitch(voice, 2);
    // Half a second of the clip is left, and at double pitch it takes 0.25 s, or 15 frames.
    EXPECT_EQ(FramesUntilSilent(voice), 15);
}

TEST_F(SilentBackendTest, EmptyClipEndsInTheFirstUpdateEvenWhenLooping) {
    auto empty = AudioClip::Create("empty", 1000, 1, {});
    VoiceId once = audio.Play(empty);
    VoiceId looping = audio.Play(empty, 1, 1, true);
    // Even a voice with nothing to play counts as playing until an Update ends it.
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Update(0);
    EXPECT_EQ(audio.finished(), (std::vector<VoiceId>{once, looping}));
}

TEST_F(SilentBackendTest, NullClipPlaysNothing) {
    EXPECT_EQ(audio.Play(nullptr), kNoVoice);
    // The "no voice" id can be passed to queries like any other, so callers need not test for it
    // first.
    EXPECT_FALSE(audio.IsPlaying(kNoVoice));
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(SilentBackendTest, VolumesAreClamped) {
    // The second argument is the volume; the range is 0 to 1, so 3 becomes 1 here and -2 becomes 0
    // below.
    VoiceId voice = audio.Play(ClipOfSeconds(1), 3);
    EXPECT_EQ(audio.volume(voice), 1.0f);
    audio.SetVolume(voice, -2);
    EXPECT_EQ(audio.volume(voice), 0.0f);
    audio.SetMasterVolume(7);
    EXPECT_EQ(audio.masterVolume(), 1.0f);
}

TEST_F(SilentBackendTest, VoicesAreIndependentAndIdsAreNeverReused) {
    VoiceId shortVoice = audio.Play(ClipOfSeconds(0.1));
    VoiceId longVoice = audio.Play(ClipOfSeconds(1));
    // These six Updates also move the long voice on, but only by 0.1 s of its 1 s.
    EXPECT_EQ(FramesUntilSilent(shortVoice), 6);
    EXPECT_TRUE(audio.IsPlaying(longVoice));
    VoiceId next = audio.Play(ClipOfSeconds(1));
    EXPECT_NE(next, shortVoice);
    EXPECT_NE(next, longVoice);
    // If the new voice had taken over the old id, this stale id would now seem to be playing.
    EXPECT_FALSE(audio.IsPlaying(shortVoice));
}

} // namespace
} // namespace engine
