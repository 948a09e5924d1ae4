/*
 * Exercises the SDL_mixer backend through its public calls, with one device opened before each
 * test and closed after it. A voice's end is seen in two steps: Stop changes IsPlaying at once,
 * while finished() is refilled by Update and holds the voices reported by the latest one. The
 * fixture also captures the log, and a test that leaves an error there fails in TearDown. The
 * parameterised suite at the end writes WAV and Ogg files, loads them as clips and decodes the
 * same bytes, so that the header length can be compared with real PCM.
 */
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/LogCapture.h"

#include "SoundFiles.h"
#include "audio/PcmBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using test::OggVorbisBytes;
using test::TempFolder;
using test::WavBytes;
using test::WavSpec;
using test::WriteFile;

// The mixer on SDL's dummy driver: a real device thread that plays to nowhere. Nothing here waits for the
// device to play: voices end through Stop, and the effect's own end of clip is covered in VoiceStream's
// tests.
class SdlMixerBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The log member already captures at this point, so the reason for a failed open can be
        // printed with the assertion.
        audio = SdlMixerBackend::Open("dummy");
        ASSERT_NE(audio, nullptr) << testing::PrintToString(log.Errors());
    }
    void TearDown() override {
        // Closing comes before the check so that errors logged while the device shuts down count
        // too. A test that provokes an error on purpose must clear the log or capture the error
        // elsewhere.
        audio.reset();
        EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    }

    std::shared_ptr<AudioClip> LongTone() {
        WavSpec spec;
        // At the default 44100 Hz this is 30 seconds, about 2.6 MB of 16-bit mono data.
        spec.frames = 44100 * 30; // far longer than any test runs
        WriteFile(folder.File("tone.wav"), WavBytes(spec));
        return AudioClip::Load(folder.File("tone.wav"));
    }
    bool Finished(VoiceId voice) const {
        // The list covers a single Update, so this turns false again after the following one.
        const auto& list = audio->finished();
        return std::find(list.begin(), list.end(), voice) != list.end();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    LogCapture log;
    TempFolder folder;
    std::unique_ptr<SdlMixerBackend> audio;
};

TEST_F(SdlMixerBackendTest, OpensAStereoDeviceWithEnoughChannels) {
    EXPECT_EQ(audio->name(), "sdl_mixer");
    EXPECT_EQ(audio->deviceFrequency(), SdlMixerBackend::kFrequency);
    EXPECT_EQ(audio->deviceChannels(), SdlMixerBackend::kOutputChannels);
    // A lower bound, since the backend may open with more channels.
    EXPECT_GE(audio->mixingChannels(), 32);
}

TEST_F(SdlMixerBackendTest, PlaysAndStopsAClipWithOneFinishedReport) {
    auto clip = LongTone();
    ASSERT_NE(clip, nullptr);
    VoiceId voice = audio->Play(clip, 0.5f);
    ASSERT_NE(voice, kNoVoice);
    audio->Update(1.0f / 60);
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_FALSE(Finished(voice));
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    // The stop is already visible through IsPlaying, but the report needs an Update to appear in
    // finished().
    audio->Update(1.0f / 60);
    EXPECT_TRUE(Finished(voice));
    // The next Update must drop the voice from the list; otherwise a listener would handle the
    // same end twice.
    audio->Update(1.0f / 60);
    EXPECT_FALSE(Finished(voice));
    audio->Stop(voice); // a stale id does nothing
    audio->Update(1.0f / 60);
    EXPECT_TRUE(audio->finished().empty());
}

TEST_F(SdlMixerBackendTest, PausedVoiceIsNotPlayingUntilResumed) {
    auto clip = LongTone();
    // The arguments after the clip are volume, pitch and loop.
    VoiceId voice = audio->Play(clip, 1, 1, true);
    audio->Pause(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_TRUE(audio->IsPaused(voice));
    // An Update must not mistake a paused voice for one that has ended.
    audio->Update(1.0f / 60);
    EXPECT_TRUE(audio->finished().empty());
    audio->Resume(voice);
    EXPECT_TRUE(audio->IsPlaying(voice));
    // Changing the settings of a live voice, including clearing its loop flag in mid-clip, must
    // not end it.
    audio->SetVolume(voice, 0.25f);
    audio->SetPitch(voice, 1.5f);
    audio->SetLoop(voice, false);
    audio->SetMasterVolume(0.5f);
    EXPECT_TRUE(audio->IsPlaying(voice));
    // Stopping from the paused state must clear that state and still yield one report. Update(0)
    // shows that the report does not depend on time passing.
    audio->Pause(voice);
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPaused(voice));
    audio->Update(0);
    EXPECT_EQ(audio->finished(), std::vector<VoiceId>{voice});
}

TEST_F(SdlMixerBackendTest, GrowsItsChannelsWhenAllAreBusy) {
    auto clip = LongTone();
    std::vector<VoiceId> voices;
    // If the device opened with the minimum of 32 channels, the last eight voices need new ones.
    for (int i = 0; i < 40; ++i) {
        voices.push_back(audio->Play(clip));
    }
    EXPECT_GE(audio->mixingChannels(), 40);
    // Checked after the last Play, because growing must not cut off voices that were already
    // sounding.
    EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [&](VoiceId v) { return audio->IsPlaying(v); }));
    for (VoiceId v : voices) {
        audio->Stop(v);
    }
    audio->Update(0);
    // Comparing whole vectors also checks the order: reports follow the order of the Stop calls.
    EXPECT_EQ(audio->finished(), voices);
}

TEST_F(SdlMixerBackendTest, ChannelOfAStoppedVoiceServesTheNextOne) {
    auto clip = LongTone();
    VoiceId first = audio->Play(clip);
    audio->Stop(first);
    VoiceId second = audio->Play(clip); // may take the channel the first just left
    audio->Update(0);
    // The report belongs to the voice id and not to the channel. If it were looked up by channel,
    // the second voice could be reported in place of the first.
    EXPECT_EQ(audio->finished(), std::vector<VoiceId>{first});
    EXPECT_TRUE(audio->IsPlaying(second));
}

TEST_F(SdlMixerBackendTest, EmptyClipEndsInTheNextUpdate) {
    auto empty = AudioClip::Create("empty", 44100, 1, {});
    ASSERT_NE(empty, nullptr);
    // Looping is on because repeating zero frames could otherwise go on for ever; the voice must
    // still get an id and a normal end.
    VoiceId voice = audio->Play(empty, 1, 1, true);
    ASSERT_NE(voice, kNoVoice);
    audio->Update(0);
    EXPECT_EQ(audio->finished(), std::vector<VoiceId>{voice});
}

TEST_F(SdlMixerBackendTest, OnlyOneCanBeOpen) {
    // The refusal logs an error. This inner capture takes it, which keeps the fixture's own log
    // empty for TearDown.
    LogCapture second;
    EXPECT_EQ(SdlMixerBackend::Open("dummy"), nullptr);
    EXPECT_TRUE(second.HasError("Audio device could not be opened: it is already open"));
}

TEST_F(SdlMixerBackendTest, ClipLoadedBeforeTheDeviceOpenedIsDecodedOnPlay) {
    // Only one backend can be open, so the fixture's device is closed first and the clip is loaded
    // while there is none.
    audio.reset();
    WriteFile(folder.File("early.wav"), WavBytes(WavSpec{}));
    auto clip = AudioClip::Load(folder.File("early.wav"));
    ASSERT_NE(clip, nullptr);
    audio = SdlMixerBackend::Open("dummy");
    ASSERT_NE(audio, nullptr);
    VoiceId voice = audio->Play(clip);
    EXPECT_NE(voice, kNoVoice);
}

TEST_F(SdlMixerBackendTest, UndecodableClipIsReportedOnceAndNotPlayed) {
    audio.reset();
    // Headers that name a format the mixer does not know: readable length, no decoder.
    WavSpec spec;
    spec.encoding = 0x55; // MPEG layer 3 in a WAV
    // With a compressed encoding the data size alone does not give the number of frames, so the
    // fact chunk supplies it.
    spec.factFrames = 100;
    WriteFile(folder.File("mp3.wav"), WavBytes(spec));
    auto clip = AudioClip::Load(folder.File("mp3.wav"));
    ASSERT_NE(clip, nullptr);
    audio = SdlMixerBackend::Open("dummy");
    EXPECT_EQ(audio->Play(clip), kNoVoice);
    EXPECT_EQ(audio->Play(clip), kNoVoice);
    // Two Play calls and one error: the failure is remembered for the clip, so a sound triggered
    // often does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip " + folder.File("mp3.wav") + ": "), 1);
    // The error was expected, and TearDown would fail on it if it stayed.
    log.Clear();
}

// What the mixer decodes matches the length read from the file's headers.
struct DecodeCase {
    const char* label;
    bool ogg;
    int frequency;
    int channels;
    // Counted at the file's own frequency, before any resampling.
    std::int64_t frames;
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.label; }
};

class SdlMixerDecode : public SdlMixerBackendTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(SdlMixerDecode, AgreesWithTheHeaderLength) {
    const DecodeCase& c = GetParam();
    std::string path = folder.File(c.ogg ? "clip.ogg" : "clip.wav");
    WavSpec spec;
    spec.frequency = c.frequency;
    spec.channels = c.channels;
    spec.frames = c.frames;
    std::vector<std::uint8_t> bytes =
        c.ogg ? OggVorbisBytes(c.frequency, c.channels, c.frames) : WavBytes(spec);
    WriteFile(path, bytes);
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    std::string error;
    auto pcm = PcmBuffer::Decode(bytes, error);
    ASSERT_NE(pcm, nullptr) << error;
    EXPECT_EQ(pcm->channels, audio->deviceChannels());
    EXPECT_EQ(pcm->frequency, audio->deviceFrequency());
    // Resampling changes the frame count, so lengths are compared in seconds. For example, 11025
    // frames at 22050 Hz last 0.5 s, which at 44100 Hz takes about 22050 frames. The tolerance of
    // 2 ms is about 88 frames at that rate.
    double decodedSeconds = double(pcm->frames()) / pcm->frequency;
    EXPECT_NEAR(decodedSeconds, clip->length(), 0.002);
    // Without resampling the count must match exactly. For Ogg this also means that the padding in
    // the last encoded block has been trimmed away.
    if (c.frequency == audio->deviceFrequency()) {
        EXPECT_EQ(pcm->frames(), c.frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SdlMixerDecode,
                         testing::Values(DecodeCase{"WavMono44100", false, 44100, 1, 22050},
                                         DecodeCase{"WavStereo22050", false, 22050, 2, 11025},
                                         DecodeCase{"WavStereo48000", false, 48000, 2, 24000},
                                         DecodeCase{"OggStereo44100", true, 44100, 2, 30000},
                                         DecodeCase{"OggMono22050", true, 22050, 1, 12345}),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             // GoogleTest needs these names to be unique and made of letters and
                             // digits, so labels must keep to that.
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace engine
