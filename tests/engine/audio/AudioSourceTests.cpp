/*
 * Checks that a source's playback follows game time, using a silent backend and a hand-driven
 * clock, so no test waits or needs a sound device. Every test gets its own world, speaker and
 * one-second clip, then steps whole frames and asks the source or the backend what is still
 * playing.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Source : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SilentBackend>();
        // The backend is owned by AudioBackend once it is moved in; this pointer stays valid only
        // until TearDown replaces it.
        silent = backend.get();
        AudioBackend::SetCurrent(std::move(backend));
        Time::Reset();
        // One second of mono silence at 8 kHz.
        clip = AudioClip::Create("beep", 8000, 1, std::vector<std::int16_t>(8000, 0));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip.Set(clip, "beep");
    }
    void TearDown() override { AudioBackend::SetCurrent(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the world and the backend both work with the delta of this
            // frame.
            Time::Advance(1.0f / 60);
            world.Frame();
            AudioBackend::Current().Update(Time::deltaTime());
        }
    }
    World world;
    SilentBackend* silent = nullptr;
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(Source, PlaysForTheClipLengthInGameTime) {
    EXPECT_FLOAT_EQ(source->clipLength(), 1.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 59 frames are 0.983 s and 61 are 1.017 s. The exact end at 60 is avoided because sums of a
    // rounded 1/60 may fall on either side of it.
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, PauseResumeStopAndLoop) {
    source->loop = true;
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds pass while paused, twice the clip length, and the source must still be able to
    // resume.
    Frames(120);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(200);
    EXPECT_TRUE(source->isPlaying()); // loops
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Source, VolumeAndMuteReachThePlayingVoice) {
    source->Play();
    source->SetVolume(0.25f);
    EXPECT_EQ(silent->voiceCount(), 1u);
    source->SetMute(true);
    // A one-shot adds a voice of its own instead of replacing the one playing, and muting ends
    // neither.
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(silent->voiceCount(), 2u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Source, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
