// The road of one level, played headless through the real scenes with input scripts.
#include "engine/app/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

#include "game/ads/AdNote.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameMain.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/drawing/DrawPhysicsLine.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"
#include "support/PlayInProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;

namespace {

struct Seen {
    std::string scene;
    std::string level; // the instantiated template's name
    StageScreen stage = StageScreen::None;
    bool resultWinShown = false, resultFailShown = false, homeShown = false;
    int replayCount = -1;
    int currentLevel = -1;
    std::string gameData;
    int playerEntered = -1;
    bool persistentRoot = false;
    bool stroke = false; // the line drawer made a stroke in the level
};

bool Shown(const char* name) {
    auto* o = engine::GameObject::Find(name);
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->alpha > 0.5f;
}

// Plays the game with `script` from a fresh data folder (or, with `keepData`, the one the last
// play of `name` left) and reports what it saw at the end.
Seen Play(const std::string& name, const std::string& script, std::vector<std::string> extra = {},
          bool keepData = false) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/" + name;
    if (!keepData) {
        std::filesystem::remove_all(dir);
    }
    Seen seen;
    int status = PlayInProcess(dir, script, extra, [&seen](engine::Application&) {
        seen.scene = engine::SceneManager::Get().ActiveSceneName();
        if (auto* levels = LevelController::Instance(); levels && levels->Level) {
            seen.level = levels->Level->name();
        }
        seen.stage = GlobalController::CurrentStage;
        seen.resultWinShown = Shown("ResultWin");
        seen.resultFailShown = Shown("ResultFail");
        seen.homeShown = Shown("HomeUI");
        seen.replayCount = GlobalController::ReplayCount;
        seen.currentLevel = GlobalController::CurrentLevelIndex;
        seen.gameData = engine::PlayerPrefs::GetString("com.zentho.game.gamedata");
        seen.playerEntered = engine::PlayerPrefs::GetInt("PlayerEntered", 0);
        seen.persistentRoot = GlobalController::Instance != nullptr;
        if (const DrawPhysicsLine* drawing = DrawPhysicsLine::instance) {
            seen.stroke = drawing->brushLine || !drawing->ListBrushLineDisable.empty();
        }
    });
    EXPECT_EQ(status, 0) << name;
    return seen;
}

TEST(GameRoad, AFreshLaunchGoesFromTheSplashStraightIntoLevelOne) {
    Seen seen = Play("fresh", "wait 6\nwait 1.5\n");
    EXPECT_EQ(seen.scene, "Game");
    EXPECT_EQ(seen.level, "Level_1");
    EXPECT_EQ(seen.stage, StageScreen::InGame);
    EXPECT_FALSE(seen.homeShown);
    EXPECT_EQ(seen.playerEntered, 1);
}

TEST(GameRoad, AProcessStartedInTheGameSceneGoesThroughTheSplash) {
    Seen seen = Play("direct", "wait 6\nwait 1.5\n", {"--scene", "Game"});
    EXPECT_TRUE(seen.persistentRoot); // only the splash scene makes it
    EXPECT_EQ(seen.scene, "Game");
    EXPECT_EQ(seen.level, "Level_1");
}

TEST(GameRoad, ATemplateOptionPlaysThatTemplateAndOnlyFromInsideTheResources) {
    Seen demo = Play("template", "wait 6\nwait 1.5\n", {"--level", "1", "--template", "Demo/Mechanics"});
    EXPECT_EQ(demo.level, "Mechanics");
    for (const char* outside : {"../scenes/Game", "/etc/passwd", "Demo/../../scenes/Game"}) {
        engine::LogCapture log;
        Seen seen = Play("template-outside", "wait 6\nwait 1.5\n", {"--level", "1", "--template", outside});
        EXPECT_TRUE(log.HasError("--template needs a path inside the resources folder")) << outside;
        EXPECT_EQ(seen.level, "Level_1") << outside;
    }
}

TEST(GameRoad, TheWinScreenShowsTwoAndAHalfSecondsAfterTheWinningTap) {
    // Level 14 has no end sequence: the right card ends the level at once. The tap lands in the
    // frame after "tap" starts; the result fades in from 2.5 s after it.
    Seen before = Play("win-before", "wait 6\nwait 1.5\ntap @Rock\nwait 2.4\n", {"--level", "14"});
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Win);
    EXPECT_FALSE(before.resultWinShown);
    Seen after = Play("win-after", "wait 6\nwait 1.5\ntap @Rock\nwait 2.9\n", {"--level", "14"});
    EXPECT_TRUE(after.resultWinShown);
    EXPECT_FALSE(after.resultFailShown);
}

TEST(GameRoad, NextReloadsIntoLevelTwoAndTheRecordIsStoredExactly) {
    // Level 1's win sequence (the boy cheering) takes 1.6 s before the result screen's 2.5 s.
    Seen seen = Play("next", "wait 6\nwait 1.5\ntap @Balloon\nwait 4.8\ntap @NextButton\nwait 1.5\n");
    EXPECT_EQ(seen.level, "Level_2");
    EXPECT_EQ(seen.currentLevel, 2);
    EXPECT_EQ(
        seen.gameData,
        R"({"ChestKey":0,"Coin":25,"BestScore":0,"LevelCycleCount":0,"LevelIndex":2,"Levels":[1,1],"SkinID":0,)"
        R"("WeaponID":0,"LastUnlockItemByLevel":-1,"SkinIDs":[0],"SkinUnlockProgress":[0,0,0,0,0,0,0,0,0],)"
        R"("WeaponIDs":[],"WeaponUnlockProgress":[0,0,0,0,0,0,0],"DecoItemInUseIDs":[],"DecoItemIDs":[],)"
        R"("ListLevelSpecialPlayed":[]})");
}

TEST(GameRoad, ALossThenRestartReplaysTheSameLevelWithReplayCountOne) {
    // Level 14 asks which card is the heaviest; the feather loses.
    Seen seen = Play("restart", "wait 6\nwait 1.5\ntap @Feather\nwait 2.2\ntap @RestartButton\nwait 1.5\n",
                     {"--level", "14"});
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Lose);
    EXPECT_EQ(seen.level, "Level_14");
    EXPECT_EQ(seen.currentLevel, 14);
    EXPECT_EQ(seen.replayCount, 1);
    EXPECT_FALSE(seen.resultFailShown);
}

// The splash screen fills its loading bar, as in the level scripts; then the level has started.
constexpr const char* kSplash = "wait 6\nwait 1.5\n";
// Level 1 is won by one tap on the balloon; its result screen is up 4.1 s later.
const std::string kWinLevelOne = std::string(kSplash) + "tap @Balloon\nwait 4.8\n";

bool HasCoins(const Seen& seen, int coins) {
    return seen.gameData.find("\"Coin\":" + std::to_string(coins) + ",") != std::string::npos;
}

TEST(GameRoad, HomeAfterAWinKeepsTheCoins) {
    Seen seen = Play("home-win", kWinLevelOne + "tap @HomeButtonWin\nwait 1.5\n");
    EXPECT_TRUE(seen.homeShown);
    EXPECT_TRUE(HasCoins(seen, 25)) << seen.gameData;
}

TEST(GameRoad, ClosingTheGameOnTheWinScreenKeepsTheCoinsOnce) {
    Play("close-win", kWinLevelOne);
    Seen reopened = Play("close-win", kSplash, {}, true);
    EXPECT_TRUE(HasCoins(reopened, 25)) << reopened.gameData;
    Seen again = Play("close-win", kSplash, {}, true);
    EXPECT_TRUE(HasCoins(again, 25)) << again.gameData;
}

TEST(GameRoad, APressOnAnInGameButtonOfADrawingLevelDrawsNothing) {
    // Level 15 is the first drawing level: a press anywhere in the play area starts a stroke.
    const std::pair<const char*, bool> presses[] = {
        {"@HintButton", false}, {"@SkipButton", false}, {"@SpecialButton", false}, {"540 1000", true}};
    for (const auto& [where, draws] : presses) {
        Seen seen =
            Play("press-drawing", std::string(kSplash) + "down " + where + "\nframes 3\nup\nframes 3\n",
                 {"--level", "15"});
        EXPECT_EQ(seen.stroke, draws) << where;
    }
}

} // namespace

namespace {

// Level numbers that name no level stop the run with status 2 and say so, naming the option; a
// special level past the catalogue's end once the catalogue is loaded.
TEST(GameOptions, BadLevelNumbersAndLanguagesExitTwoNamingTheOption) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/bad-levels";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/script.txt") << "wait 8\n";
    struct Case {
        std::vector<std::string> option;
        const char* message;
    } cases[] = {
        {{"--level", "0"}, "--level needs a level number from 1 to 100000, not 0"},
        {{"--level", "3x"}, "--level needs a level number from 1 to 100000, not 3x"},
        {{"--level", "99999999999"}, "--level needs a level number"},
        {{"--special", "-2"}, "--special needs a level number"},
        {{"--special", "999"}, "--special needs a special level from 1 to"},
        {{"--language", "fr"}, "--language needs en or zh, not 'fr'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"game",       "--headless",
                                         "--assets",   GAME_ASSETS,
                                         "--data-dir", dir + "/data",
                                         "--script",   dir + "/script.txt",
                                         "--ads",      GAME_ASSETS "/../tests/levels/ads.json"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        engine::LogCapture log;
        ::testing::internal::CaptureStderr();
        int status = RunGame(static_cast<int>(argv.size()), argv.data());
        std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.option[1];
        EXPECT_TRUE(printed.find(c.message) != std::string::npos || log.HasError(c.message))
            << c.option[1] << ": " << printed;
    }
}

} // namespace

namespace {

// A store that cannot be read is set aside at start, and the player is told once, on the screen,
// while the splash screen loads, and not again at the next start.
TEST(SavedProgressNote, ADamagedStoreIsToldOnceOnTheScreen) {
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/damaged-store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/prefs.sqlite3") << std::string(5000, 'x');
    std::ofstream(dir + "/script.txt") << "wait 2\n";
    std::vector<std::string> args = {"game",       "--headless",
                                     "--assets",   GAME_ASSETS,
                                     "--data-dir", dir + "/data",
                                     "--script",   dir + "/script.txt",
                                     "--ads",      GAME_ASSETS "/../tests/levels/ads.json"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    std::string note;
    int status = RunGame(static_cast<int>(argv.size()), argv.data(), [&note](engine::Application&) {
        const AdNote* shown = AdOverlay::Instance() ? AdOverlay::Instance()->note() : nullptr;
        note = shown && shown->showing() ? shown->text() : "";
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(note, DataController::NoticeText(DataController::Notice::Unreadable));
    EXPECT_TRUE(std::filesystem::exists(dir + "/data/prefs.sqlite3.corrupt-1"));

    // The next start finds an intact store: nothing to tell.
    std::ofstream(dir + "/script.txt") << "wait 2\n";
    status = RunGame(static_cast<int>(argv.size()), argv.data(), [&note](engine::Application&) {
        const AdNote* shown = AdOverlay::Instance() ? AdOverlay::Instance()->note() : nullptr;
        note = shown && shown->showing() ? shown->text() : "";
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(note, "");
}

} // namespace
