/*
 * Runs the stage from scene entry to result and out again: picks the level, builds it through
 * LevelController, counts goals, ends the run and pays the reward. Moving on to another main level
 * reloads the scene, so the choice travels in GlobalController's statics and the saved GameData,
 * which CoEntry and StartLevel read afterwards. Special levels are built in the running scene.
 * Start launches CoEntry, StartLevel leads to CoStartLevel, and End leads to CoEnd and CoResult.
 * The ways out of a won level call PayEarning before they leave.
 */
#include "game/stage/StageController.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneManager.h"

#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/characters/HeroOutfit.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/stage/CameraController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/GameUISound.h"
#include "game/stage/LevelController.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace game {

using engine::PlayerPrefs;

namespace {
// Null when there is no game screen; callers test it and let the flow go on without one.
GameUIController* UI() {
    return GameUIController::Instance;
}
// Points into the live data, so a change made through it counts at once but is kept only when Save
// follows.
GameData* Data() {
    return DataController::Instance ? &DataController::Instance->Data : nullptr;
}
void Save() {
    if (DataController::Instance)
        DataController::Instance->SaveData();
}
GlobalController* Global() {
    return GlobalController::Instance;
}
void ButtonClick() {
    if (GameUIController::Sound)
        GameUIController::Sound->ButtonClick();
}
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

std::string StageController::LevelText(int level) {
    return AnalyticsController::LevelText(level);
}

// playTimeInSeconds holds the clock reading at which CoStartLevel started the level, not a length.
// The difference is cut to whole seconds: a start at 10.0 read at 72.9 gives 62.
int StageController::PlayTime() const {
    return static_cast<int>(engine::Time::realtimeSinceStartup() - playTimeInSeconds);
}

void StageController::Reflect(engine::FieldVisitor& v) {
    v.Field("noHomeScreen", noHomeScreen);
    v.Field("useSavedLevel", useSavedLevel);
    v.Field("sfxWin", sfxWin);
    v.Field("LevelLimit", LevelLimit);
    v.Field("SpecialLevelLimit", SpecialLevelLimit);
    v.Field("earning", earning);
    v.Field("earningX", earningX);
    v.Field("BonusEarning", BonusEarning);
    v.Field("numTotalGoals", numTotalGoals);
    // The strings are separate from the C++ names, so data that refers to a method by its string
    // survives a rename only if the string stays.
    v.Method("StartGame", [this] { StartGame(); });
    v.Method("Next", [this] { Next(); });
    v.Method("Restart", [this] { Restart(); });
    v.Method("GetBackHome", [this] { GetBackHome(); });
    v.Method("GetBackToLevelSelector", [this] { GetBackToLevelSelector(); });
    v.Method("WatchAdsEarnX", [this] { WatchAdsEarnX(); });
    v.Method("WatchAdsSkipLevel", [this] { WatchAdsSkipLevel(); });
    v.Method("ShowLevelSpecialSelector", [this] { ShowLevelSpecialSelector(); });
    v.Method("ForceStartLevel", [this](int level) { ForceStartLevel(level); });
    v.Method("ForceStartLevelSpecial", [this](int level) { ForceStartLevelSpecial(level); });
    v.Method("UpdateScore", [this] { UpdateScore(); });
}

// Lists the zero-based catalogue indexes still open to a random offer; GetRandomSpecialLevelID
// takes played ones out as it draws. Clearing first lets the method run again without doubling
// entries.
void StageController::FillSpecialIndexes() {
    listLevelSpecialIndexes.clear();
    if (auto* levels = LevelController::Instance()) {
        for (int i = 0; i < static_cast<int>(levels->ListLevelSpecials.size()); ++i) {
            listLevelSpecialIndexes.push_back(i);
        }
    }
}

void StageController::Awake() {
    FillSpecialIndexes();
    // A process that started in the game scene goes through the splash first.
    if (engine::SceneManager::Exists() &&
        GlobalController::StartSceneName == engine::SceneManager::Get().ActiveSceneName()) {
        // Leaving before the registration keeps registered_ false, so Start does nothing while
        // this scene is on its way out.
        engine::SceneManager::Get().LoadScene("Splash");
        return;
    }
    Instance.Register(this);
    registered_ = true;
}

void StageController::OnDestroy() {
    Instance.Release(this);
}

void StageController::Start() {
    if (!registered_) {
        return;
    }
    // The level controller may come after this object in the scene file: it is awake by now.
    if (listLevelSpecialIndexes.empty())
        FillSpecialIndexes();
    // Interstitials are allowed again with each new start; a rewarded video turns them off until
    // then.
    showingInter = true;
    StartCoroutine(CoEntry());
    if (Global())
        Global()->ShowBanner();
}

// Chooses what the scene opens with, in this order: a launched main level, a launched special
// level, noHomeScreen, a player's first run, a stage already InGame, and otherwise Home. The
// InGame case is how a reload by Next or Restart normally arrives, while GetBackHome sets Home
// beforehand and so ends in the last branch.
engine::Co StageController::CoEntry() {
    bool entered = PlayerPrefs::GetInt(PlayerEnteredKey, 0) == 1;
    co_await engine::NextFrame();
    IsOver = false;
    if (LaunchLevel > 0) {
        // Taking the value also clears it, so a later entry does not launch the same level again.
        GlobalController::CurrentLevelIndex = std::exchange(LaunchLevel, 0);
        // Played as by a player who has reached it: a skip or a first win counts from there.
        if (GameData* data = Data(); data && data->LevelIndex < GlobalController::CurrentLevelIndex) {
            data->LevelIndex = GlobalController::CurrentLevelIndex;
        }
        // A level launched straight after the splash plays as it is, without the special offer.
        if (GameData* data = Data())
            SpecialOfferLevelIndex = data->LevelIndex;
        GlobalController::CurrentLevelType = LevelType::Main;
        GlobalController::CurrentStage = StageScreen::InGame;
        IsStart = true;
        if (!entered) {
            PlayerPrefs::SetInt(PlayerEnteredKey, 1);
            PlayerPrefs::Save();
        }
        StartLevel();
    } else if (LaunchSpecial > static_cast<int>(listLevelSpecialIndexes.size())) {
        // Only the catalogue knows how many special levels there are: a launch past its end is
        // a bad option, which stops the run like the others.
        engine::Log::Error("--special needs a special level from 1 to {0}, not {1}",
                           listLevelSpecialIndexes.size(), std::exchange(LaunchSpecial, 0));
        if (engine::Application::Exists())
            engine::Application::Get().Quit(2);
    } else if (LaunchSpecial > 0) {
        if (!entered) {
            PlayerPrefs::SetInt(PlayerEnteredKey, 1);
            PlayerPrefs::Save();
        }
        // LaunchSpecial counts from 1, as ForceStartLevelSpecial expects, so 1 plays catalogue
        // index 0.
        ForceStartLevelSpecial(std::exchange(LaunchSpecial, 0));
    } else if (noHomeScreen) {
        GlobalController::CurrentStage = StageScreen::InGame;
        if (UI())
            UI()->SwitchStageUI(true);
        StartLevel();
    } else if (!entered) {
        IsStart = true;
        PlayerPrefs::SetInt(PlayerEnteredKey, 1);
        PlayerPrefs::Save();
        GlobalController::CurrentStage = StageScreen::InGame;
        StartLevel();
    } else if (GlobalController::CurrentStage == StageScreen::InGame) {
        StartLevel();
    } else {
        GlobalController::CurrentStage = StageScreen::Home;
        if (UI())
            UI()->SwitchStageUI(true);
    }
    co_await engine::NextFrame();
}

void StageController::StartGame() {
    IsStart = true;
    GlobalController::CurrentStage = StageScreen::InGame;
    GlobalController::CurrentLevelType = LevelType::Main;
    if (UI()) {
        UI()->ShowLevelBreak([this] { StartLevel(); }, 0.3f, 0, false);
    } else {
        StartLevel();
    }
    ButtonClick();
}

// Plays CurrentLevelIndex unless a replay was asked for. After a win of level 7 the index may
// already be 8, but Restart has left ReplayingLevel at 7, so 7 is played again. With useSavedLevel
// and no DataController the choice falls back to level 1.
void StageController::StartLevel() {
    if (useSavedLevel) {
        if (!DataController::Instance) {
            GlobalController::CurrentLevelIndex = 1;
        } else if (GlobalController::ReplayingLevel >= 1) {
            GlobalController::CurrentLevelIndex = GlobalController::ReplayingLevel;
        }
    }
    if (auto* levels = LevelController::Instance()) {
        // forcedChange is false, so a level already placed under the level controller is kept:
        // LoadLevel finds it and SetUpLevel then instantiates nothing.
        levels->LoadLevel(GlobalController::CurrentLevelIndex, LevelLimit, false);
    }
    // Restart goes by this number, because a win moves CurrentLevelIndex on before the player can
    // choose to replay.
    mapIndex = GlobalController::CurrentLevelIndex;
    // Has to come before the sequence starts, since CoStartLevel reads the flag set here.
    CheckWillShowSpecialLevelPopup();
    StartLevelSequence();
}

void StageController::StartLevelSequence() {
    // Each level start opens the video bonus once more.
    bonusEarned = false;
    StartCoroutine(CoStartLevel());
}

// Builds the level, prepares it and lets a frame pass between SetUp and StartLevel. It ends early
// when there is no level controller or no level came of the load, as with a special index outside
// the catalogue.
engine::Co StageController::CoStartLevel() {
    LevelController* levels = LevelController::Instance();
    if (!levels) {
        co_return;
    }
    levels->SetUpLevel();
    if (!levels->Level) {
        co_return;
    }
    levels->Level->SetUp();
    // The hero wears what the player equipped in the shop (the character's skin and weapon changes).
    HeroOutfit::DressHeroes(*levels->Level->gameObject());
    numGoalsDone = 0;
    if (UI()) {
        UI()->UpdateLevelProgress(0);
        UI()->ShowInGameUI(GlobalController::CurrentLevelIndex);
    }
    if (auto* analytics = AnalyticsController::Instance()) {
        analytics->LogCustomEvent("checkpoint_" + LevelText(GlobalController::CurrentLevelIndex), "", "");
    }
    co_await engine::NextFrame();
    // Tested again because the level may have been destroyed during the frame just waited.
    if (levels->Level) {
        levels->Level->StartLevel();
    }
    playTimeInSeconds = engine::Time::realtimeSinceStartup();
    // The flag can still be true from the main level before a special one, as CoStartSpecialLevel
    // does not work it out anew; the type test keeps a special level from making an offer.
    if (willShowSpecialPopupIfAny && GlobalController::CurrentLevelType == LevelType::Main) {
        co_await engine::Wait(kSpecialOfferDelay);
        OfferSpecialLevel();
    }
}

void StageController::UpdateScore() {
    numGoalsDone += 1;
    // Only the goal that completes the total wins: with three goals the first two calls just count
    // and the third ends the level. Goals past the total do not end it a second time.
    if (numGoalsDone == numTotalGoals) {
        End(true);
    }
}

// The first outcome stands: a loss reported after the win changes nothing while IsOver is set. The
// outcome is recorded here because CoEnd moves CurrentLevelIndex on after a win. LastOutcomeLevel
// counts from 1 for both kinds of level, so special index 0 is stored as 1.
void StageController::End(bool win) {
    if (IsOver) {
        return;
    }
    IsOver = true;
    LastOutcome = win ? Outcome::Win : Outcome::Lose;
    LastOutcomeSpecial = GlobalController::CurrentLevelType == LevelType::Special;
    LastOutcomeLevel = LastOutcomeSpecial ? GlobalController::CurrentLevelSpecialIndex + 1
                                          : GlobalController::CurrentLevelIndex;
    if (UI())
        UI()->SwitchStageUI(false);
    StartCoroutine(CoEnd(win));
}

// Records the result in the player's data and the analytics, then hands over to CoResult. With the
// half second that CoResult adds, the end screen comes about 2.5 seconds after a win (1.5 + 0.5 +
// 0.5) and 1.5 seconds after a loss (0.5 + 0.5 + 0.5).
engine::Co StageController::CoEnd(bool win) {
    int level = GlobalController::CurrentLevelIndex;
    if (win) {
        co_await engine::Wait(1.5f);
        ShowEndAds();
        co_await engine::Wait(0.5f);
        GameData* data = Data();
        bool main = GlobalController::CurrentLevelType == LevelType::Main;
        // Special levels stay out of Levels. Level 1 is added on each win, so it can appear more
        // than once; GetNextLevelInOrder gives the same answer with repeats.
        if (data && main && (!Contains(data->Levels, level) || level == 1)) {
            data->Levels.push_back(level);
            if (auto* analytics = AnalyticsController::Instance())
                analytics->LogLevelComplete(level, PlayTime());
            if (auto* attribution = AttributionController::Instance()) {
                attribution->LogCustomEvent("af_level_achieved", "af_level", LevelText(level));
                // Every tenth level sends a second event with its number in the name: level 20
                // sends af_level_achieved and af_level_achieved_20.
                if (level % 10 == 0) {
                    attribution->LogCustomEvent("af_level_achieved_" + std::to_string(level), "af_level",
                                                LevelText(level));
                }
            }
        }
        // Comes after the push above because the search reads Levels: outside testing, with 1, 2
        // and 4 won it gives 3, not 5.
        int next =
            LevelController::Instance() ? LevelController::Instance()->GetNextLevelInOrder() : level + 1;
        GlobalController::CurrentLevelIndex = next;
        if (data)
            data->LevelIndex = next;
        // The reward is only marked as due; PayEarning adds the coins when the player leaves the
        // result or the app pauses.
        earningDue_ = true;
        Save();
        StartCoroutine(CoResult(true));
        GlobalController::ReplayCount = 0;
    } else {
        co_await engine::Wait(0.5f);
        ShowEndAds();
        co_await engine::Wait(0.5f);
        if (auto* analytics = AnalyticsController::Instance()) {
            analytics->LogLevelFail(level, PlayTime(), GlobalController::ReplayCount);
        }
        StartCoroutine(CoResult(false));
    }
}

engine::Co StageController::CoResult(bool win) {
    if (win) {
        if (GameUIController::Sound)
            GameUIController::Sound->PlaySingle(sfxWin.shared(), 1, false, 1);
        if (UI())
            UI()->ShowConfetti();
    }
    co_await engine::Wait(0.5f);
    if (UI())
        UI()->ShowGameEnd(win);
    if (auto* camera = CameraController::Instance())
        camera->EndCam(nullptr);
}

void StageController::ShowEndAds() {
    if (Global())
        Global()->ShowMREC();
}

// A paused app may never be resumed, so a reward still due is paid and saved now.
void StageController::OnApplicationPause(bool paused) {
    if (paused)
        PayEarning();
}

void StageController::PayEarning() {
    // Reading the flag also clears it, so a pause followed by Next pays once. After a loss it was
    // not set and nothing is paid.
    if (!std::exchange(earningDue_, false)) {
        return;
    }
    if (GameData* data = Data()) {
        data->AddCoin(earning);
        Save();
    }
    if (UI())
        UI()->FlyRewardCoins();
}

void StageController::Next() {
    PayEarning();
    GameData* data = Data();
    // LevelIndex already names the coming level here: winning 1 to 7 in order makes it 8, so the
    // rating request appears before level 8.
    if (data && data->LevelIndex % 4 == 0 && !GlobalController::IsRated && UI()) {
        UI()->ShowRateUs([this] { NextLevel(); }, [this] { NextLevelAfterRate(); });
    } else {
        if (GlobalController::CurrentLevelType == LevelType::Special) {
            if (data)
                data->ListLevelSpecialPlayed.push_back(GlobalController::CurrentLevelSpecialIndex);
            engine::Log::Info("Special level {0} played", GlobalController::CurrentLevelSpecialIndex + 1);
            // Without this the reload would start the special level again instead of a main one.
            GlobalController::CurrentLevelType = LevelType::Main;
        }
        NextLevel();
    }
    // Needed for the special level added above: PayEarning saves before that, and only when a
    // reward was due.
    Save();
}

void StageController::NextLevelAfterRate() {
    NextLevel();
}

namespace {
// Hands the change of level or screen to the level break; without a game screen the action runs at
// once, so the flow does not stall.
void Cover(std::function<void()> action) {
    if (UI()) {
        UI()->ShowLevelBreak(std::move(action), 0.3f, 0, false);
    } else {
        action();
    }
}
} // namespace

void StageController::NextLevel() {
    // A leftover replay number would make StartLevel play the old level instead of
    // CurrentLevelIndex.
    GlobalController::ReplayingLevel = 0;
    Cover([this] { ReloadScene(); });
    if (showingInter && Global())
        Global()->ShowInterstitial("NextLevel");
}

void StageController::Restart() {
    PayEarning();
    GlobalController::ReplayingLevel = mapIndex;
    // Counts the attempts reported with a fail or a skip; a win or a skip sets it back to 0.
    GlobalController::ReplayCount += 1;
    Cover([this] { ReloadScene(); });
    if (showingInter && Global())
        Global()->ShowInterstitial("Restart");
}

void StageController::GetBackHome() {
    GlobalController::CurrentStage = StageScreen::Home; // first, so the reward flies to the home counter
    PayEarning();
    // The result is being left behind, so the stage no longer counts as over while the reload is
    // on its way.
    IsOver = false;
    if (UI())
        UI()->ClearResultScreen();
    Cover([this] { ReloadScene(); });
    ButtonClick();
    if (showingInter && Global())
        Global()->ShowInterstitial("GetBackHome");
}

namespace {
// Shared by both selectors, which open in the running scene: the result screen and the level go
// first, then the stage screen is switched and the selector shown. Without a game screen only the
// level is removed.
void ClearLevelAndShow(bool special) {
    if (UI())
        UI()->ClearResultScreen();
    if (auto* levels = LevelController::Instance(); levels && levels->Level) {
        engine::Object::Destroy(levels->Level->gameObject());
    }
    if (!UI())
        return;
    UI()->SwitchStageUI(true);
    if (special)
        UI()->ShowSpecialLevelSelector();
    else
        UI()->ShowLevelSelector();
}
} // namespace

namespace {
// Leaving a level for a selector that this scene does not have would leave the player nowhere.
bool HasSelector(bool special) {
    GameUIController* ui = UI();
    bool present =
        ui && (special ? static_cast<bool>(ui->specialSelectorUI) : static_cast<bool>(ui->levelSelectorUI));
    if (!present) {
        engine::Log::Error("No {0} selector in this scene: the level goes on",
                           special ? "special-level" : "level");
    }
    return present;
}
} // namespace

void StageController::GetBackToLevelSelector() {
    if (!HasSelector(false)) {
        return;
    }
    PayEarning();
    // MissedTapFeedback answers no taps while this is off; ForceStartLevel and
    // ForceStartLevelSpecial turn it on again.
    IsStart = false;
    IsOver = false;
    GlobalController::CurrentStage = StageScreen::LevelSelector;
    Cover([] { ClearLevelAndShow(false); });
    ButtonClick();
}

// The new scene's CoEntry decides what to show from the statics set before this call, so stage,
// level type and level numbers must be in place first.
void StageController::ReloadScene() {
    if (!engine::SceneManager::Exists()) {
        return;
    }
    auto& scenes = engine::SceneManager::Get();
    scenes.LoadSceneAsync(scenes.ActiveSceneName());
}

void StageController::WatchAdsEarnX() {
    if (bonusEarned)
        return;
    if (Global())
        Global()->ShowRewardedVideo([this] { EarnRewardX(); }, "BonusCoin");
}

// The video adds BonusEarning to the won level's earning, so the win pays earningX in all.
void StageController::EarnRewardX() {
    // Pays once per level start, even if two videos were requested before the first one paid out.
    if (!std::exchange(bonusEarned, true)) {
        if (GameData* data = Data())
            data->AddCoin(BonusEarning);
    }
    Save();
    showingInter = false;
}

void StageController::WatchAdsSkipLevel() {
    if (Global())
        Global()->ShowRewardedVideo([this] { SkipLevel(); }, "SkipLevel");
    ButtonClick();
}

void StageController::SkipLevel() {
    showingInter = false;
    GameData* data = Data();
    if (!data)
        return;
    if (auto* analytics = AnalyticsController::Instance()) {
        analytics->LogLevelSkip(data->LevelIndex, PlayTime(), GlobalController::ReplayCount);
    }
    if (!Contains(data->Levels, data->LevelIndex)) {
        data->Levels.push_back(data->LevelIndex);
    }
    GlobalController::ReplayCount = 0;
    GlobalController::CurrentLevelIndex += 1;
    // Progress only moves forward: with LevelIndex 12, skipping level 12 makes both numbers 13,
    // while skipping a replayed level 3 goes on to 4 and leaves LevelIndex at 12.
    if (GlobalController::CurrentLevelIndex > data->LevelIndex) {
        data->LevelIndex = GlobalController::CurrentLevelIndex;
    }
    Save();
    NextLevel();
}

// Loads nothing itself: it leaves the choice in GlobalController, and after the reload CoEntry
// reaches StartLevel, which reads it.
void StageController::ForceStartLevel(int level) {
    IsStart = true;
    if (UI())
        UI()->HideLevelSelector();
    GlobalController::ReplayingLevel = 0;
    GlobalController::CurrentStage = StageScreen::InGame;
    GlobalController::CurrentLevelType = LevelType::Main;
    GlobalController::CurrentLevelIndex = level;
    Cover([this] { ReloadScene(); });
}

// Takes a number counted from 1 and stores an index counted from 0. Unlike ForceStartLevel it
// keeps the scene and builds the level in a coroutine.
void StageController::ForceStartLevelSpecial(int level) {
    IsStart = true;
    if (UI())
        UI()->HideLevelSpecialSelector();
    GlobalController::ReplayingLevel = 0;
    GlobalController::CurrentStage = StageScreen::InGame;
    GlobalController::CurrentLevelType = LevelType::Special;
    GlobalController::CurrentLevelSpecialIndex = level - 1;
    Cover([this] { StartCoroutine(CoStartSpecialLevel()); });
}

// From a selector the previous level is already gone; from the offer it is still there and goes
// first, under the cover (it is freed at the end of this frame).
engine::Co StageController::CoStartSpecialLevel() {
    if (auto* levels = LevelController::Instance(); levels && levels->Level) {
        engine::Object::Destroy(levels->Level->gameObject());
        // The old level has to be gone before LoadLevel looks for one: if it were still found,
        // SetUpLevel would keep it and not build the special level.
        co_await engine::NextFrame();
    }
    if (auto* levels = LevelController::Instance()) {
        levels->LoadLevel(GlobalController::CurrentLevelSpecialIndex, SpecialLevelLimit, false);
    }
    mapIndex = GlobalController::CurrentLevelSpecialIndex;
    StartLevelSequence();
}

void StageController::ShowLevelSpecialSelector() {
    if (!HasSelector(true)) {
        return;
    }
    PayEarning();
    IsStart = false;
    // No reload follows, so CoEntry will not clear this; left set, it would make End ignore the
    // result of a special level started from the selector.
    IsOver = false;
    GlobalController::CurrentStage = StageScreen::LevelSelector;
    Cover([] { ClearLevelAndShow(true); });
    ButtonClick();
}

// Sets the flag when LevelIndex is a multiple of 3 above 3: 6, 9 and 12 qualify, 3 and 7 do not.
// Without player data the index counts as 0 and there is no offer.
void StageController::CheckWillShowSpecialLevelPopup() {
    GameData* data = Data();
    int levelIndex = data ? data->LevelIndex : 0;
    if (levelIndex > 3) {
        willShowSpecialPopupIfAny = levelIndex % 3 == 0;
        if (willShowSpecialPopupIfAny && GlobalController::CurrentLevelType == LevelType::Main) {
            engine::Log::Info("will show special level popup");
        }
    } else {
        willShowSpecialPopupIfAny = false;
    }
}

// Returns a zero-based catalogue index, or -1 for no offer. Despite the random draw at the top,
// the result follows catalogue order until LevelIndex reaches three times the number of special
// levels; from then on the drawn, unplayed level is used.
int StageController::GetRandomSpecialLevelID() {
    GameData* data = Data();
    if (!data || listLevelSpecialIndexes.empty()) {
        return -1;
    }
    auto pick = [this] {
        return listLevelSpecialIndexes[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(listLevelSpecialIndexes.size())))];
    };
    levelSpecialIndex = pick();
    // Each pass erases the played index it drew, so the loop ends with an unplayed one or an empty
    // list. The erased entries stay out of later draws by this controller.
    while (!listLevelSpecialIndexes.empty() && Contains(data->ListLevelSpecialPlayed, levelSpecialIndex)) {
        std::erase(listLevelSpecialIndexes, levelSpecialIndex);
        if (listLevelSpecialIndexes.empty()) {
            return -1;
        }
        levelSpecialIndex = pick();
    }
    int count = LevelController::Instance()
                    ? static_cast<int>(LevelController::Instance()->ListLevelSpecials.size())
                    : 0;
    // With 5 special levels the drawn one is used from LevelIndex 15 on; below that the order
    // decides.
    if (data->LevelIndex >= 3 * count) {
        return levelSpecialIndex;
    }
    // The offer opens at the start of the level where it is due (index 6, 9, 12, ...): the first
    // offer brings the first special level, each later one the next.
    int previous = data->LevelIndex - 3;
    // LevelIndex 9 gives previous 6 and result 1, the second special level; 7 gives previous 4,
    // which is no multiple of 3, so -1.
    int result = previous > 0 && previous % 3 == 0 ? previous / 3 - 1 : -1;
    // A level already played is not replaced by another one: this offer is dropped.
    if (result < 0 || result >= count || Contains(data->ListLevelSpecialPlayed, result)) {
        return -1;
    }
    levelSpecialIndex = result;
    return result;
}

void StageController::OfferSpecialLevel() {
    GameData* data = Data();
    LevelController* levels = LevelController::Instance();
    // CoStartLevel waits before calling, so the level may have ended meanwhile; IsOver keeps the
    // offer off the result.
    if (!data || !levels || IsOver || !UI() || SpecialOfferLevelIndex == data->LevelIndex) {
        return;
    }
    // Set before the pick, so each LevelIndex gets one attempt: a restart of the level does not
    // ask again, even when nothing was found to offer.
    SpecialOfferLevelIndex = data->LevelIndex;
    int special = GetRandomSpecialLevelID();
    if (special < 0 || special >= static_cast<int>(levels->ListLevelSpecials.size())) {
        return;
    }
    engine::Log::Info("Special level {0} offered", special + 1);
    UI()->ShowSpecialLevelOffer(levels->ListLevelSpecials[static_cast<size_t>(special)], [special] {
        // Accepted (the offer made the level type Special): the offered level replaces this one.
        if (Instance && GlobalController::CurrentLevelType == LevelType::Special) {
            Instance->ForceStartLevelSpecial(special + 1);
        }
    });
}

} // namespace game
