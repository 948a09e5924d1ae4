// The home screen, the settings and the rating dialog played headless through the real scenes, and
// what a second launch on the same data folder makes of them.
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"

#include "game/app/GameMain.h"
#include "game/core/GlobalController.h"
#include "game/effects/ObjectPool.h"
#include "game/haptics/HapticController.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/stage/StageController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace game;

namespace {

struct Seen {
    int isSoundOn = -1, isBgmOn = -1, isHapticOn = -1, rateUs = -1, rateGame = -1;
    bool soundFlag = true, bgmFlag = true, hapticFlag = true, rated = false;
    float bgmVolume = -1;       // the background music's source
    float controllerMusic = -1; // the sound controller's music source
    size_t haptics = 0;         // vibrations asked for in this run
    int rateDialogs = 0;        // times the rating dialog opened
    int currentLevel = 0;
    int effectsInUse = -1;        // pooled effect copies still out of their pools
    int effectObjectsActive = -1; // effect copies playing at the scene root
    int effectObjects = -1;       // copies of the effect templates, in use or waiting in a pool
    int status = -1;
};

const std::string kOutput = PLAY_TEST_OUTPUT;
const std::string kQuietAds = GAME_ASSETS "/../tests/home/quiet.json";
const char* kEffects[] = {"Confetti", "TapSparkle"};

bool IsEffect(const engine::GameObject& o) {
    return std::any_of(std::begin(kEffects), std::end(kEffects),
                       [&](const char* n) { return o.name() == n; });
}

// The effect templates are inactive roots of those names; their pooled copies are spawned at the
// scene root beside them, and wait in their pools' holders.
void CountEffects(Seen& seen) {
    seen.effectsInUse = seen.effectObjectsActive = seen.effectObjects = 0;
    for (const auto& scene : engine::World::Current().scenes()) {
        for (const auto& root : scene->roots()) {
            if (!IsEffect(*root))
                continue;
            if (root->activeSelf()) {
                ++seen.effectObjectsActive;
                continue;
            }
            seen.effectsInUse += static_cast<int>(ObjectPool::Spawned(*root).size());
        }
        // Every waiting copy, of these templates or of any earlier one, sits in a pool's holder.
        for (const auto& root : scene->roots()) {
            if (root->name().rfind("Pool: ", 0) == 0) {
                seen.effectObjects += root->transform()->childCount();
            }
        }
    }
    seen.effectObjects += seen.effectsInUse;
}

// Plays the game with `script` on the data folder of `name` (emptied first unless `keepData`);
// `prepare` may write the preference store before the game opens it.
Seen Play(const std::string& name, const std::string& script, std::vector<std::string> extra = {},
          bool keepData = false, std::function<void()> prepare = nullptr) {
    const std::string dir = kOutput + "/" + name;
    if (!keepData) {
        std::filesystem::remove_all(dir);
    }
    std::filesystem::create_directories(dir + "/data");
    if (prepare) {
        engine::PlayerPrefs::Open(dir + "/data");
        prepare();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }
    std::ofstream(dir + "/script.txt") << script;
    std::vector<std::string> args = {"game",       "--headless",  "--assets", GAME_ASSETS,
                                     "--data-dir", dir + "/data", "--script", dir + "/script.txt",
                                     "--ads",      kQuietAds};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    HapticController::ClearRequests();
    engine::LogCapture log;
    Seen seen;
    seen.status = RunGame(static_cast<int>(argv.size()), argv.data(), [&seen](engine::Application&) {
        using engine::PlayerPrefs;
        seen.isSoundOn = PlayerPrefs::GetInt("IsSoundOn", -1);
        seen.isBgmOn = PlayerPrefs::GetInt("IsBgmOn", -1);
        seen.isHapticOn = PlayerPrefs::GetInt("IsHapticOn", -1);
        seen.rateUs = PlayerPrefs::GetInt("RateUs", -1);
        seen.rateGame = PlayerPrefs::GetInt("RateGame", -1);
        seen.soundFlag = GlobalController::IsSoundOn;
        seen.bgmFlag = GlobalController::IsBgmOn;
        seen.hapticFlag = GlobalController::IsHapticOn;
        seen.rated = GlobalController::IsRated;
        if (SoundManager::Instance && SoundManager::Instance->audioSource) {
            seen.bgmVolume = SoundManager::Instance->audioSource->volume;
        }
        if (SoundController::Instance && SoundController::Instance->musicSource) {
            seen.controllerMusic = SoundController::Instance->musicSource->volume;
        }
        seen.haptics = HapticController::Requests().size();
        seen.currentLevel = GlobalController::CurrentLevelIndex;
        CountEffects(seen);
    });
    seen.rateDialogs = log.Count(engine::LogLevel::Info, "Rate-us dialog shown");
    for (const std::string& error : log.Errors()) {
        EXPECT_EQ(error.find("Input script stopped"), std::string::npos) << name << ": " << error;
    }
    return seen;
}

constexpr const char* kSplash = "wait 6\nwait 1.5\n";

// The three switches of the settings dialog, each tapped once, and the dialog closed again.
const std::string kSwitchAll = "wait 1\ntap @SoundSwitch\ntap @MusicSwitch\ntap @VibrationSwitch\nwait 0.3\n"
                               "tap @SettingsClose\nwait 1\n";

TEST(HomePlay, SwitchesHoldAcrossARelaunchAndMusicAndVibrationFollowThem) {
    // A first launch plays level 1; its settings switch everything off.
    Seen off = Play("switches", std::string(kSplash) + "tap @SettingsButtonInGame\n" + kSwitchAll);
    EXPECT_EQ(off.isSoundOn, 0);
    EXPECT_EQ(off.isBgmOn, 0);
    EXPECT_EQ(off.isHapticOn, 0);
    EXPECT_EQ(off.bgmVolume, 0);
    EXPECT_EQ(off.controllerMusic, 0);

    // The next launch starts on the home screen with everything still off: the music stays
    // silent and the balloon's tap asks for no vibration.
    const std::string playBalloon = "tap @PlayButton\nwait 2\ntap @Balloon\nwait 1\n";
    Seen relaunched = Play("switches", std::string(kSplash) + playBalloon, {}, true);
    EXPECT_FALSE(relaunched.soundFlag);
    EXPECT_FALSE(relaunched.bgmFlag);
    EXPECT_FALSE(relaunched.hapticFlag);
    EXPECT_EQ(relaunched.bgmVolume, 0);
    EXPECT_EQ(relaunched.haptics, 0u);

    // Switched on again from the home screen, they hold and take effect.
    Seen on =
        Play("switches", std::string(kSplash) + "tap @SettingsButton\n" + kSwitchAll + playBalloon, {}, true);
    EXPECT_EQ(on.isSoundOn, 1);
    EXPECT_EQ(on.isBgmOn, 1);
    EXPECT_EQ(on.isHapticOn, 1);
    EXPECT_GT(on.bgmVolume, 0.5f);
    EXPECT_EQ(on.controllerMusic, 1);
    EXPECT_GT(on.haptics, 0u);
}

// Levels 1 to 3 won from a first launch; Next after the third asks for a rating.
const std::string kFirstThreeLevels = std::string(kSplash) +
                                      "tap @Balloon\nwait 5\ntap @NextButton\nwait 2\n"
                                      "drag @Fish @CatTarget 0.6\nwait 5\ntap @NextButton\nwait 2\n"
                                      "pinch @Sun 60 400 0.6\nwait 5\ntap @NextButton\nwait 1\n";

TEST(HomePlay, ThreeStarsAnswerTheRatingForGood) {
    Seen rated = Play("rate-once", kFirstThreeLevels + "tap @Star3\nwait 3\n");
    EXPECT_EQ(rated.rateDialogs, 1);
    EXPECT_EQ(rated.rateUs, 1);
    EXPECT_EQ(rated.rateGame, -1); // a low rating asks for no review
    EXPECT_EQ(rated.currentLevel, 4);
    // Next launch: level 7 won makes level 4 the next one again, which would ask, but the
    // player has answered.
    Seen later = Play("rate-once", std::string(kSplash) + "tap @Apple2\nwait 6\ntap @NextButton\nwait 2\n",
                      {"--level", "7"}, true);
    EXPECT_TRUE(later.rated);
    EXPECT_EQ(later.currentLevel, 4);
    EXPECT_EQ(later.rateDialogs, 0);
}

TEST(HomePlay, FiveStarsStartTheReviewAndAreStored) {
    Seen rated = Play("rate-five", kFirstThreeLevels + "tap @Star5\nwait 3\n");
    EXPECT_EQ(rated.rateDialogs, 1);
    EXPECT_EQ(rated.rateGame, 1);
    EXPECT_EQ(rated.rateUs, 1);
    EXPECT_EQ(rated.currentLevel, 4); // moved on after the dialog
}

// A level's solution script without its splash lines.
std::string Solution(int level) {
    std::ifstream in(std::string(GAME_ASSETS) + "/../levels/Level_" + std::to_string(level) +
                     ".solution.txt");
    std::stringstream out;
    std::string line;
    int splashLines = 2;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (splashLines > 0 && (line.rfind("wait 6", 0) == 0 || line.rfind("wait 1.5", 0) == 0)) {
            --splashLines;
            continue;
        }
        out << line << "\n";
    }
    return out.str();
}

TEST(HomePlay, TwoHundredLevelsInOneRunLeaveNoPooledEffectBehind) {
    constexpr int kLevels = 200;
    constexpr int kTemplates = 40; // the catalogue's LevelLimit
    std::string script = std::string(kSplash) + "tap @PlayButton\nwait 1.5\n";
    for (int i = 1; i <= kLevels; ++i) {
        script += Solution((i - 1) % kTemplates + 1) + "wait 4\ntap @NextButton\nwait 1.5\n";
    }
    script.resize(script.rfind("tap @NextButton")); // the last win stays on its result screen
    script += "wait 5\n";                           // past the last confetti
    // A player who has been here: past the rating and every special level, so no pop-up comes
    // between the levels.
    Seen seen = Play("soak", script, {}, false, [] {
        engine::PlayerPrefs::SetInt("PlayerEntered", 1);
        engine::PlayerPrefs::SetInt("RateUs", 1);
        engine::PlayerPrefs::SetInt("Data163920210421", 0); // the record was saved by this build
        engine::PlayerPrefs::SetString(
            "com.zentho.game.gamedata",
            R"({"LevelIndex":1,"Levels":[1],"ListLevelSpecialPlayed":[0,1,2,3,4,5,6,7,8,9]})");
    });
    EXPECT_EQ(seen.status, 0);
    EXPECT_EQ(seen.currentLevel, kLevels + 1);
    EXPECT_EQ(seen.effectsInUse, 0);
    EXPECT_EQ(seen.effectObjectsActive, 0);
    EXPECT_LE(seen.effectObjects, 4); // a few copies waiting in their pools, no more
}

} // namespace
