// The game played headless with real mixing on SDL's dummy audio driver: the sound objects of the
// scenes load, and their clips decode and play without a single error.
#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

#include "game/app/GameMain.h"
#include "game/sound/MusicPlaylistManager.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/stage/StageController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

using namespace game;

namespace {

struct Heard {
    std::string backend;
    std::set<std::string> effects; // clips put on the effect sources
    std::string music;             // the background track, when playing
    std::string playlist;          // the playlist's current track
    bool drawingClip = false;
};

std::string Name(const engine::AudioSource* source) {
    return source && source->clip ? source->clip->name() : "";
}

Heard PlayWithSound(const std::string& name, const std::string& script, std::vector<std::string>& errors) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << script;
    // The level scripts' ad settings: no app-open ad at the splash screen.
    std::vector<std::string> args = {"game",
                                     "--headless",
                                     "--sound",
                                     "--assets",
                                     GAME_ASSETS,
                                     "--data-dir",
                                     dir + "/data",
                                     "--script",
                                     dir + "/script.txt",
                                     "--ads",
                                     GAME_ASSETS "/../tests/levels/ads.json"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Heard heard;
    engine::LogCapture log;
    int status = RunGame(static_cast<int>(argv.size()), argv.data(), [&heard](engine::Application&) {
        heard.backend = std::string(engine::AudioBackend::Current().name());
        if (SoundController* sc = SoundController::Instance) {
            for (auto* ref :
                 {&sc->efxSource1, &sc->efxSource2, &sc->efxSource3, &sc->efxSource4, &sc->efxSource5,
                  &sc->efxSource6, &sc->efxSource7, &sc->efxSource8, &sc->efxSource9}) {
                if (!Name(ref->get()).empty())
                    heard.effects.insert(Name(ref->get()));
            }
        }
        if (SoundManager* sm = SoundManager::Instance) {
            if (sm->audioSource && sm->audioSource->isPlaying())
                heard.music = Name(sm->audioSource.get());
            heard.drawingClip = sm->audioDelete && sm->audioDelete->clip;
        }
        if (auto* playlist = engine::World::Current().FindObjectOfType<MusicPlaylistManager>()) {
            heard.playlist = Name(playlist->audioSource.get());
        }
    });
    EXPECT_EQ(status, 0);
    // The app-open ad that never fills in these settings is the ad network's error, not a sound's.
    errors = log.Errors();
    std::erase_if(errors,
                  [](const std::string& e) { return e.find("Failed to load the AOA") != std::string::npos; });
    return heard;
}

TEST(SoundPlay, AWonLevelAndTheNextOnePlayTheGamesClipsWithoutErrors) {
    struct Case {
        const char* name;
        const char* script;
        std::set<std::string> effects;
        const char* playlist;
    };
    const Case cases[] = {
        // Just before the result screen (level 1's boy cheers for 1.6 s first): the win track since
        // the win, the jingle and fireworks since the confetti.
        {"sound-win", "wait 6\nwait 1.5\ntap @Balloon\nwait 4.0\n", {"win", "firework"}, "win_1"},
        // Next (a button click) reloads the game scene into level 2, whose playlist starts again.
        {"sound-next",
         "wait 6\nwait 1.5\ntap @Balloon\nwait 4.8\ntap @NextButton\nwait 1.5\n",
         {"win", "firework", "click"},
         "start_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        Heard heard = PlayWithSound(c.name, c.script, errors);
        EXPECT_EQ(heard.backend, "sdl_mixer");
        EXPECT_EQ(errors, std::vector<std::string>{});
        EXPECT_EQ(heard.effects, c.effects);
        EXPECT_EQ(heard.playlist, c.playlist);
        EXPECT_TRUE(heard.music == "menu" || heard.music.rfind("level", 0) == 0) << heard.music;
        EXPECT_TRUE(heard.drawingClip);
        EXPECT_EQ(SoundManager::Instance, nullptr) << "a later run in this process makes its own manager";
    }
}

} // namespace
