// The static state of a run: every field, changed through the name the game uses, is part of
// its controller's run state and back to its default after ResetRun; a played game leaves it
// changed, and the next game in the same process starts from the defaults.
#include "game/app/GameMain.h"
#include "game/app/ResetRun.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/drawing/DrawPhysicsLine.h"
#include "game/paths/CurveLineDrawer.h"
#include "game/paths/PathMakerController.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"
#include "game/widgets/HandleButtonEvent.h"
#include "support/PlayInProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game;

// Compares the live state with a newly constructed one, so the defaults are written only in
// RunState itself and need no copy here. Each instance is an ordinary function, which lets the
// table below store it as a pointer.
template <class C> bool Fresh() {
    return C::runState() == typename C::RunState{};
}

// Every controller's run state is at its defaults.
bool AllFresh() {
    // The controllers are listed by hand, so one that gains a run state has to be added here or
    // its leftovers go unnoticed.
    return Fresh<GlobalController>() && Fresh<StageController>() && Fresh<GamePlayController>() &&
           Fresh<GameUIController>() && Fresh<LevelController>() && Fresh<DrawPhysicsLineBase>() &&
           Fresh<HandleButtonEvent>() && Fresh<PathMakerController>() && Fresh<CurveLineDrawer>();
}

// One row of the table: a change to make, and the check that has to notice it. The name serves
// only for messages, so nothing ties it to the field that is really changed.
struct Field {
    const char* name;
    std::function<void()> change; // through the name the game uses
    // Belongs to the controller that holds the field, which is not always the one in the name:
    // DrawPhysicsLine::OverButtonsCount is checked through HandleButtonEvent, and
    // DrawPhysicsLine::isDraw through DrawPhysicsLineBase.
    bool (*fresh)();
};

// Each row must set a value other than the default, or the test cannot see the change. That is why
// IsSoundOn is set to false but IsRated to true. Rows that use ++ differ from the default whatever
// it is. A new static field needs its own row.
const Field kFields[] = {
    {"GlobalController::ScreenResolution",
     [] {
         GlobalController::ScreenResolution = {720, 1280};
     },
     Fresh<GlobalController>},
    {"GlobalController::StageCameraSize", [] { GlobalController::StageCameraSize = 7; },
     Fresh<GlobalController>},
    {"GlobalController::FixedStageResolution", [] { GlobalController::FixedStageResolution.x = 1; },
     Fresh<GlobalController>},
    {"GlobalController::IsTutDone", [] { GlobalController::IsTutDone = true; }, Fresh<GlobalController>},
    {"GlobalController::IsHapticOn", [] { GlobalController::IsHapticOn = false; }, Fresh<GlobalController>},
    {"GlobalController::IsSoundOn", [] { GlobalController::IsSoundOn = false; }, Fresh<GlobalController>},
    {"GlobalController::IsMusicOn", [] { GlobalController::IsMusicOn = false; }, Fresh<GlobalController>},
    {"GlobalController::IsBgmOn", [] { GlobalController::IsBgmOn = false; }, Fresh<GlobalController>},
    {"GlobalController::IsDailyShown", [] { GlobalController::IsDailyShown = true; },
     Fresh<GlobalController>},
    {"GlobalController::IsRated", [] { GlobalController::IsRated = true; }, Fresh<GlobalController>},
    {"GlobalController::LoginDay", [] { GlobalController::LoginDay = 3; }, Fresh<GlobalController>},
    {"GlobalController::CurrentLevelIndex", [] { GlobalController::CurrentLevelIndex = 12; },
     Fresh<GlobalController>},
    {"GlobalController::CurrentLevelSpecialIndex", [] { GlobalController::CurrentLevelSpecialIndex = 2; },
     Fresh<GlobalController>},
    {"GlobalController::StartSceneName", [] { GlobalController::StartSceneName = "Splash"; },
     Fresh<GlobalController>},
    {"GlobalController::ReplayingLevel", [] { GlobalController::ReplayingLevel = 4; },
     Fresh<GlobalController>},
    {"GlobalController::ReplayCount", [] { ++GlobalController::ReplayCount; }, Fresh<GlobalController>},
    {"GlobalController::CurrentStage", [] { GlobalController::CurrentStage = StageScreen::InGame; },
     Fresh<GlobalController>},
    {"GlobalController::CurrentLevelType", [] { GlobalController::CurrentLevelType = LevelType::Special; },
     Fresh<GlobalController>},
    {"GlobalController::DeviceRegion", [] { GlobalController::DeviceRegion = "RU"; },
     Fresh<GlobalController>},
    {"StageController::IsStart", [] { StageController::IsStart = true; }, Fresh<StageController>},
    {"StageController::LaunchLevel", [] { StageController::LaunchLevel = 9; }, Fresh<StageController>},
    {"StageController::LaunchSpecial", [] { StageController::LaunchSpecial = 2; }, Fresh<StageController>},
    {"StageController::LastOutcome", [] { StageController::LastOutcome = StageController::Outcome::Lose; },
     Fresh<StageController>},
    {"StageController::LastOutcomeLevel", [] { StageController::LastOutcomeLevel = 5; },
     Fresh<StageController>},
    {"StageController::LastOutcomeSpecial", [] { StageController::LastOutcomeSpecial = true; },
     Fresh<StageController>},
    {"StageController::SpecialOfferLevelIndex", [] { StageController::SpecialOfferLevelIndex = 6; },
     Fresh<StageController>},
    {"GamePlayController::isWin", [] { GamePlayController::isWin = true; }, Fresh<GamePlayController>},
    {"GameUIController::ShownCoin", [] { GameUIController::ShownCoin = 40; }, Fresh<GameUIController>},
    {"LevelController::TemplateOverride", [] { LevelController::TemplateOverride = "Demo/Mechanics"; },
     Fresh<LevelController>},
    {"DrawPhysicsLine::isDraw", [] { DrawPhysicsLine::isDraw = true; }, Fresh<DrawPhysicsLineBase>},
    {"DrawPhysicsLine::OverButtonsCount", [] { ++DrawPhysicsLine::OverButtonsCount; },
     Fresh<HandleButtonEvent>},
    {"PathMakerController::IsEditingLevel", [] { PathMakerController::IsEditingLevel = true; },
     Fresh<PathMakerController>},
    {"CurveLineDrawer::DrawPointOffset", [] { CurveLineDrawer::DrawPointOffset.z = -1; },
     Fresh<CurveLineDrawer>},
};

// Goes through the table one field at a time, so a failure names the field at fault and a change
// in one row cannot hide a missing one in another.
TEST(RunState, EveryFieldIsItsControllersRunStateAndBackToItsDefaultAfterResetRun) {
    for (const Field& field : kFields) {
        // Clears what an earlier test may have left; without it a state that was already changed
        // would pass the next check whatever the row does.
        ResetRun();
        field.change();
        // Fails when the field is stored outside the run state, and also when the row's value
        // happens to equal the default.
        EXPECT_FALSE(field.fresh()) << field.name << " is not held in its controller's run state";
        ResetRun();
        EXPECT_TRUE(field.fresh()) << field.name;
    }
    // The rows look only at their own controller, so this last check covers all of them together
    // after the final reset.
    EXPECT_TRUE(AllFresh());
}

// Plays the game headless from a fresh data folder with `script` and `extra` options.
void Play(const std::string& name, const std::string& script, std::vector<std::string> extra) {
    // Each name has its own folder, so the two games of the test below share no saved data and can
    // only influence each other through static state.
    std::string dir = std::string(PLAY_TEST_OUTPUT) + "/runstate-" + name;
    // Removes what an earlier run of the tests saved, so the game starts without old progress.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(PlayInProcess(dir, script, extra), 0) << name;
}

TEST(RunState, AGameLeavesItsRunStateAndTheNextGameStartsFromTheDefaults) {
    // Gives the first game a known start, whatever tests ran before it in this process.
    ResetRun();
    // Level 14 has no end sequence: the right card wins at once.
    Play("win", "wait 6\nwait 1.5\ntap @Rock\nwait 3\n",
         {"--level", "14", "--template", "StageLevel/Level_14"});
    // The outcome is read after the game has ended: a game leaves its run state standing on exit,
    // and callers rely on that to learn how it went.
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::Win);
    EXPECT_EQ(StageController::LastOutcomeLevel, 14);
    EXPECT_TRUE(GamePlayController::isWin);
    EXPECT_EQ(LevelController::TemplateOverride, "StageLevel/Level_14");
    // Makes the second half meaningful: if the first game left nothing behind, the checks after
    // the next game would pass without proving anything.
    EXPECT_FALSE(AllFresh());
    // Every single-instance component went with the game and left its slot empty.
    EXPECT_EQ(GlobalController::Instance, nullptr);
    EXPECT_EQ(DataController::Instance, nullptr);
    EXPECT_EQ(StageController::Instance, nullptr);
    EXPECT_EQ(GamePlayController::Instance, nullptr);
    EXPECT_FALSE(LevelController::HasInstance());

    // The next game only waits on level 3: nothing of the won level 14 is left.
    Play("wait", "wait 6\nwait 1.5\n", {"--level", "3"});
    // There is no ResetRun between the two games, so these defaults can only come from the start
    // of the second game. It just waits and never finishes its level, so the outcome stays None.
    EXPECT_EQ(StageController::LastOutcome, StageController::Outcome::None);
    EXPECT_FALSE(GamePlayController::isWin);
    // The second game is given no template option, so a text here would be the one left by the
    // first.
    EXPECT_EQ(LevelController::TemplateOverride, "");
    // Not a default but the value of this game's own --level option, which shows that the reset
    // comes before the options are applied and does not wipe them.
    EXPECT_EQ(GlobalController::CurrentLevelIndex, 3);

    // The second game has changed the state too, at least the level index, so it is cleared for
    // the tests that follow.
    ResetRun();
    EXPECT_TRUE(AllFresh());
}

} // namespace
