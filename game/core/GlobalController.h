#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/AdPlacements.h"
#include "game/core/GameDesign.h"
#include "game/core/InstanceSlot.h"
#include "game/core/LevelType.h"
#include "game/core/StageScreen.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {
class ReviewService;
}

namespace game {

// The run state shared by the whole process: settings flags, the level being played, the current
// screen. It lives on the persistent root; its static state survives every reload of the game scene.
class GlobalController : public engine::Behaviour {
public:
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        glm::vec2 ScreenResolution{GameDesign::Width, GameDesign::Height};
        float StageCameraSize = 5;
        glm::vec2 FixedStageResolution{GameDesign::Width, GameDesign::Height};

        bool IsTutDone = false;
        bool IsHapticOn = true;
        bool IsSoundOn = true;
        bool IsMusicOn = true;
        bool IsBgmOn = true;
        bool IsDailyShown = false;
        bool IsRated = false;
        int LoginDay = -1;

        int CurrentLevelIndex = 0;
        int CurrentLevelSpecialIndex = 0;
        std::string StartSceneName = "Game";
        int ReplayingLevel = 0;
        int ReplayCount = 0;
        StageScreen CurrentStage = StageScreen::Home;
        LevelType CurrentLevelType = LevelType::Main;

        std::string DeviceRegion;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline InstanceSlot<GlobalController> Instance;

    // The run state by its names.
    static inline glm::vec2& ScreenResolution = run_.ScreenResolution;
    static inline float& StageCameraSize = run_.StageCameraSize;
    static inline glm::vec2& FixedStageResolution = run_.FixedStageResolution;

    static inline bool& IsTutDone = run_.IsTutDone;
    static inline bool& IsHapticOn = run_.IsHapticOn;
    static inline bool& IsSoundOn = run_.IsSoundOn;
    static inline bool& IsMusicOn = run_.IsMusicOn;
    static inline bool& IsBgmOn = run_.IsBgmOn;
    static inline bool& IsDailyShown = run_.IsDailyShown;
    static inline bool& IsRated = run_.IsRated;
    static inline int& LoginDay = run_.LoginDay;

    static inline int& CurrentLevelIndex = run_.CurrentLevelIndex;
    static inline int& CurrentLevelSpecialIndex = run_.CurrentLevelSpecialIndex;
    static inline std::string& StartSceneName = run_.StartSceneName;
    static inline int& ReplayingLevel = run_.ReplayingLevel;
    static inline int& ReplayCount = run_.ReplayCount;
    static inline StageScreen& CurrentStage = run_.CurrentStage;
    static inline LevelType& CurrentLevelType = run_.CurrentLevelType;

    // Test switch from scene data: no ads, rewards at once, everything unlocked, next level = +1.
    bool ForTesting = false;
    // The test switch of the live instance (off without one).
    static bool Testing() { return Instance && Instance->ForTesting; }
    int appOpen = 0;

    // The stage camera's visible area in world units for the current screen.
    static glm::vec2 ScreenSize();
    // The device's region: two letters, from the ad settings, else from the locale ("ru_RU" -> "RU").
    static inline std::string& DeviceRegion = run_.DeviceRegion;
    static std::string Region();
    // The device's region is Russia (ad placement rules).
    static bool IsRu();

    // Told when a rewarded video is asked for and none is ready.
    static constexpr const char* NoVideoMessage = "No video right now. Try again in a moment.";

    // Ad placements. With ForTesting set they do what the test mode asks (rewards at once, no ads);
    // otherwise they go to the ad services (SetAdPlacements). Without them, a request is written to
    // the log and nothing shows, so a rewarded video never pays out.
    void SetAdPlacements(AdPlacements* placements) { adPlacements_ = placements; }
    AdPlacements* adPlacements() const { return adPlacements_; }
    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void ShowInterstitial(const std::string& placement);
    void ShowRewardedVideo(std::function<void()> callback, const std::string& placement);
    bool ShowAOA(std::function<void()> onClose);

    // The in-app review service RateGame asks (not owned; its owner clears it when it goes).
    void SetReviewService(engine::ReviewService* service) { reviewService_ = service; }
    engine::ReviewService* reviewService() const { return reviewService_; }
    // The player chose a high rating: marks the game rated, stores "RateGame" = 1, and asks the
    // review service for its review flow, launching it when granted. An error ends it silently.
    void RateGame();

    // The application lost (true) or regained (false) the player's attention; a return tries the
    // app-open ad.
    void OnApplicationPause(bool paused) override;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AdPlacements* adPlacements_ = nullptr; // not owned; the ads clear it when they go
    engine::ReviewService* reviewService_ = nullptr;
};

inline GlobalController::RunState GlobalController::run_{};

} // namespace game
