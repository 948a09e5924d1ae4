/*
 * Checks the background music, which follows the state of the game by itself, and the static calls
 * for effects. The manager chooses between menu and level music from the stage flag, the gameplay
 * controller and the music setting, and notes its choice in isRunMainMusic and isRunLevelMusic. A
 * switch puts a new clip on the source and fades it in, so the tests run frames and watch the
 * volume. Effects go through the sound controller made in SetUp.
 */
#include "engine/data/Assets.h"
#include "engine/data/SceneManager.h"

#include "tests/game/sound/SoundFixture.h"

#include <filesystem>
#include <fstream>

using game::GlobalController;
using game::SoundManager;

namespace {

class SoundManagerTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        menu = Clip("menu", 60);
        // The manager's named effects play on this controller's sources, so it has to exist first.
        SoundController* sc = MakeController();
        (void)sc;
        auto* o = engine::GameObject::Create("Music");
        o->SetActive(false);
        manager = o->AddComponent<SoundManager>();
        // Both music sources start silent, so any volume seen later comes from a fade or from the
        // test itself.
        bgm = Source(o, 0);
        bgm->loop = true;
        bgmLevel = Source(o, 0);
        drawing = Source(o);
        drawing->clip.Set(Clip("drawing", 0.3f));
        manager->audioSource = bgm;
        manager->audioSourceLevel = bgmLevel;
        manager->audioDelete = drawing;
        // The first clip is the menu track; level music is drawn from all three.
        manager->audioClips = {engine::Asset<engine::AudioClip>(menu),
                               engine::Asset<engine::AudioClip>(Clip("l1", 60)),
                               engine::Asset<engine::AudioClip>(Clip("l2", 60))};
        manager->buttonClick.Set(Clip("click", 0.1f));
        manager->firework.Set(Clip("firework", 1.9f));
        o->SetActive(true);
    }

    // Runs `frames` frames and counts the music switches: each fades the music in from silence.
    int Switches(int frames) {
        int switches = 0;
        float before = bgm->volume;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // A fade-in raises the volume in small steps, so a fall of more than 0.2 within one
            // frame means a restart from silence. A switch made while the music is already silent
            // is not counted.
            if (bgm->volume < before - 0.2f)
                ++switches;
            before = bgm->volume;
        }
        return switches;
    }

    std::shared_ptr<engine::AudioClip> menu;
    SoundManager* manager = nullptr;
    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* bgmLevel = nullptr;
    engine::AudioSource* drawing = nullptr;
};

TEST_F(SoundManagerTest, MusicSwitchesOncePerChangeBetweenMenuAndLevel) {
    Frames(1);
    EXPECT_EQ(bgm->clip.get(), menu.get());
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_LT(bgm->volume, 0.1f);
    // With the first frame, this takes the fade past its half-second length.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bgm->volume, 1);
    EXPECT_TRUE(manager->isRunMainMusic);
    EXPECT_EQ(Switches(60), 0);

    // A level start without its gameplay controller keeps the menu music.
    game::StageController::IsStart = true;
    EXPECT_EQ(Switches(30), 0);
    EXPECT_EQ(bgm->clip.get(), menu.get());

    // Made audible by hand so that its fade-out can be seen.
    bgmLevel->volume = 1;
    StartLevel();
    // Exactly one drop in two seconds shows that the level track is chosen once and not again in
    // each frame.
    EXPECT_EQ(Switches(120), 1);
    EXPECT_TRUE(manager->isRunLevelMusic);
    EXPECT_FALSE(manager->isRunMainMusic);
    EXPECT_FLOAT_EQ(bgmLevel->volume, 0) << "the second source fades out";
    EXPECT_TRUE(bgm->isPlaying());

    game::StageController::IsStart = false;
    EXPECT_EQ(Switches(120), 1);
    EXPECT_EQ(bgm->clip.get(), menu.get());
    EXPECT_FLOAT_EQ(bgm->volume, 1);
}

TEST_F(SoundManagerTest, LevelTracksAreDrawnFromTheWholeListMenuTrackIncluded) {
    std::map<std::string, int> drawn;
    StartLevel();
    for (int i = 0; i < 60; ++i) {
        // Clearing the flag makes the next frame draw again. With the fixed seed, 60 draws reach
        // all three names, the menu track among them.
        manager->isRunLevelMusic = false;
        Frames(1);
        ++drawn[bgm->clip->name()];
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(SoundManagerTest, TheBgmSettingSilencesBothSourcesInTheNextFrameAndRestartsWithAFade) {
    Frames(10); // the menu music is fading in
    bgmLevel->volume = 1;
    GlobalController::IsBgmOn = false;
    Frames(1);
    EXPECT_FLOAT_EQ(bgm->volume, 0);
    EXPECT_FLOAT_EQ(bgmLevel->volume, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(bgm->volume, 0) << "the fade that was running stays stopped";
    EXPECT_FALSE(manager->isRunMainMusic);

    // Asks for a fade directly, and the setting must block that too.
    manager->On_Volume_Music(bgm);
    Frames(1);
    EXPECT_FLOAT_EQ(bgm->volume, 0) << "no fades while the setting is off";

    GlobalController::IsBgmOn = true;
    EXPECT_EQ(Switches(1), 0); // the music was already silent
    EXPECT_GT(bgm->volume, 0);
    // Fifteen frames since the restart are 0.25 s, half of the fade, hence 0.5. The next sixteen
    // carry it past the end.
    Frames(14);
    EXPECT_NEAR(bgm->volume, 0.5f, 0.05f);
    Frames(16);
    EXPECT_FLOAT_EQ(bgm->volume, 1);
    EXPECT_EQ(bgm->clip.get(), menu.get());
}

TEST_F(SoundManagerTest, ALoadedSceneLetsAPlayedLevelDrawItsTrackAgainUnlessDisabled) {
    std::string root = std::string(PLAY_TEST_OUTPUT) + "/sound-scenes";
    std::filesystem::create_directories(root + "/scenes");
    // A scene with no objects is enough, since only the load itself matters.
    std::ofstream(root + "/scenes/Next.json") << R"({"objects":[]})";
    engine::Assets::SetRoot(root);
    engine::SceneManager scenes;
    world.AddSystem(&scenes);
    manager->SetEnabled(false);
    manager->SetEnabled(true); // subscribes now that the scene manager exists
    Seconds(1);
    StartLevel();
    EXPECT_EQ(Switches(60), 1);

    // The load replaces the level; the next level's controller comes with the new scene.
    scenes.LoadScene("Next");
    // The load clears the flag, but without a gameplay controller no level track is drawn yet.
    EXPECT_EQ(Switches(2), 0);
    EXPECT_FALSE(manager->isRunLevelMusic);
    // The old controller went with its scene. Without this reset StartLevel would keep the stale
    // pointer and create no new one.
    gameplay = nullptr;
    StartLevel();
    EXPECT_EQ(Switches(60), 1);
    EXPECT_TRUE(manager->isRunLevelMusic);

    manager->SetEnabled(false);
    scenes.LoadScene("Next");
    Frames(2);
    // The same load as before, yet the flag stays set because the manager was disabled first.
    EXPECT_TRUE(manager->isRunLevelMusic) << "a disabled manager does not listen";
    world.Clear(); // before the scene manager goes
}

TEST_F(SoundManagerTest, DrawingPlaysWholeNonOverlappingPassesOnlyDuringALevelWithSound) {
    for (int i = 0; i < 30; ++i) {
        SoundManager::Drawing();
        Frames(1);
    }
    EXPECT_EQ(Plays("drawing"), 0) << "outside a level";

    game::StageController::IsStart = true;
    GlobalController::IsSoundOn = false;
    SoundManager::Drawing();
    EXPECT_EQ(Plays("drawing"), 0);

    GlobalController::IsSoundOn = true;
    // At 60 frames a second a pass lasts about 18 frames, so passes begin near frames 0, 18, 36
    // and 54, which makes four. Calls during a pass start nothing.
    for (int i = 0; i < 60; ++i) { // one second of vertices, a 0.3 s clip
        SoundManager::Drawing();
        Frames(1);
    }
    EXPECT_EQ(Plays("drawing"), 4);
    EXPECT_LE(audio->silent.voiceCount(), 2u); // the drawing clip and at most the menu music
}

TEST_F(SoundManagerTest, NamedEffectsGoThroughTheEffectChain) {
    SoundManager::ButtonClick();
    SoundManager::FireWork();
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(Plays("firework"), 1);
    // The first sound still occupies the first source, so the second call moves on to the next
    // one.
    EXPECT_EQ(effects[0]->clip->name(), "click");
    EXPECT_EQ(effects[1]->clip->name(), "firework");
    GlobalController::IsSoundOn = false;
    SoundManager::ButtonClick();
    EXPECT_EQ(Plays("click"), 1);
}

// The newcomer's object is gone after one frame, and Instance still points to the manager from
// SetUp.
TEST_F(SoundManagerTest, OnlyTheFirstManagerOfTheRunStays) {
    auto* other = engine::GameObject::Create("Music2");
    other->AddComponent<SoundManager>();
    engine::Ref<engine::GameObject> ref = other;
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SoundManager::Instance, manager);
}

} // namespace
