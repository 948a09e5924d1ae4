#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Whether SDL_mixer is loaded in this process (each test runs in a process of its own).
bool MixerLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libSDL2_mixer") != std::string::npos;
}

// A silent run never loads the mixer library and the codecs it brings.
TEST(AudioBackend, SilentUnlessSoundIsWanted) {
    auto audio = AudioBackend::Create(false);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->name(), "silent");
    EXPECT_FALSE(MixerLoaded());
}

TEST(AudioBackend, MixerWhenSoundIsWantedAndADeviceOpens) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    auto audio = AudioBackend::Create(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->name(), "sdl_mixer");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(MixerLoaded());
}

TEST(AudioBackend, SilentWithAReasonWhenTheDeviceCannotOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto first = AudioBackend::Create(true); // holds the only device
    LogCapture log;
    auto second = AudioBackend::Create(true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "silent");
    EXPECT_TRUE(log.HasError("Audio device could not be opened"));
}

TEST(AudioBackend, CurrentIsSilentUntilOneIsSetAndCanBeReplaced) {
    AudioBackend::SetCurrent(nullptr);
    EXPECT_EQ(AudioBackend::Current().name(), "silent");
    auto replacement = std::make_unique<SilentBackend>();
    AudioBackend* raw = replacement.get();
    AudioBackend::SetCurrent(std::move(replacement));
    EXPECT_EQ(&AudioBackend::Current(), raw);
    AudioBackend::Current().SetMasterVolume(0.5f);
    AudioBackend::SetCurrent(nullptr);
    EXPECT_EQ(AudioBackend::Current().masterVolume(), 1.0f); // a fresh default, not the replaced one
}

} // namespace
} // namespace engine
