#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"

#include "game/core/InstanceSlot.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Runs the life of one level in the game scene: entry (home screen or straight into play), start,
// the outcome from the level's pieces, the end and result sequences, and the player's exits.
class StageController : public engine::Behaviour {
public:
    enum class Outcome { None, Win, Lose };
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // Play has been started from a menu or on first entry.
        bool IsStart = false;
        // A main level to start straight after the splash, without the home screen (`game --level N`).
        int LaunchLevel = 0;
        // A special level, by its number in the special catalogue (1 is the first), started the
        // same way (`game --special N`).
        int LaunchSpecial = 0;
        // The outcome of the last level that ended in this process, and that level's number (its
        // catalogue number for a special level).
        Outcome LastOutcome = Outcome::None;
        int LastOutcomeLevel = 0;
        bool LastOutcomeSpecial = false;
        // The saved level index at which the special-level offer last opened: it opens once per
        // index, so a restart, a reload or the way back from the special level does not bring it again.
        int SpecialOfferLevelIndex = 0;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline InstanceSlot<StageController> Instance;
    // The run state by its names.
    static inline bool& IsStart = run_.IsStart;
    static inline int& LaunchLevel = run_.LaunchLevel;
    static inline int& LaunchSpecial = run_.LaunchSpecial;
    static inline Outcome& LastOutcome = run_.LastOutcome;
    static inline int& LastOutcomeLevel = run_.LastOutcomeLevel;
    static inline bool& LastOutcomeSpecial = run_.LastOutcomeSpecial;
    static inline int& SpecialOfferLevelIndex = run_.SpecialOfferLevelIndex;

    static constexpr const char* PlayerEnteredKey = "PlayerEntered";
    // Seconds after a level starts before its due special-level offer opens.
    static constexpr float kSpecialOfferDelay = 0.6f;

    // Scene data.
    bool noHomeScreen = false;
    bool useSavedLevel = false;
    engine::Asset<engine::AudioClip> sfxWin;
    int LevelLimit = 20;
    int SpecialLevelLimit = 5;
    int earning = 25;
    int earningX = 75;
    int BonusEarning = 50;
    int numTotalGoals = 1;

    // Run state.
    bool IsOver = false;
    bool showingInter = true;
    float playTimeInSeconds = 0;
    int mapIndex = 0;
    int numGoalsDone = 0;
    bool willShowSpecialPopupIfAny = false;
    // The win's bonus video ("BonusCoin") has paid in this level.
    bool bonusEarned = false;
    int levelSpecialIndex = 0;
    std::vector<int> listLevelSpecialIndexes;

    void StartGame();
    void StartLevel();
    void End(bool win);
    void UpdateScore();
    void Next();
    void NextLevel();
    void NextLevelAfterRate();
    void Restart();
    void GetBackHome();
    void GetBackToLevelSelector();
    void ReloadScene();
    // Pays the won level's `earning` into the player's coins and saves, once per win: every way
    // out of a won level calls it (Next, Home, a selector, closing the game), and only the first
    // call pays.
    void PayEarning();
    void ShowEndAds();

    void WatchAdsEarnX();
    void EarnRewardX();
    void WatchAdsSkipLevel();
    void SkipLevel();
    void ForceStartLevel(int level);
    void ForceStartLevelSpecial(int level);
    void ShowLevelSpecialSelector();
    void CheckWillShowSpecialLevelPopup();
    int GetRandomSpecialLevelID();
    // Opens the special-level offer when it is due at this level index and not yet opened there,
    // with the level GetRandomSpecialLevelID chooses; accepting it starts that special level.
    void OfferSpecialLevel();

    // The level number written with at least three digits ("007").
    static std::string LevelText(int level);
    // Whole seconds of play of the current level.
    int PlayTime() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A phone may end a game in the background without a word: a won level's coins are paid now.
    void OnApplicationPause(bool paused) override;

private:
    engine::Co CoEntry();
    engine::Co CoStartLevel();
    engine::Co CoEnd(bool win);
    engine::Co CoResult(bool win);
    void StartLevelSequence();
    engine::Co CoStartSpecialLevel();
    void FillSpecialIndexes();
    bool registered_ = false;
    // The win is recorded and its coins are not paid yet.
    bool earningDue_ = false;
};

inline StageController::RunState StageController::run_{};

} // namespace game
