#pragma once

#include "game/core/AdPlacements.h"
#include "game/core/LevelType.h"
#include "game/core/StageScreen.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class ReviewService;
}

namespace game {

// The run state shared by the whole process: settings flags, the level being played, the current
// screen. It lives on the persistent root; its static state survives every reload of the game scene.
class GlobalController : public engine::Behaviour {
public:
    static inline GlobalController* Instance = nullptr;

    static inline glm::vec2 ScreenResolution{1080, 1920};
    static inline float StageCameraSize = 5;
    static inline glm::vec2 FixedStageResolution{1080, 1920};

    static inline bool IsTutDone = false;
    static inline bool IsHapticOn = true;
    static inline bool IsSoundOn = true;
    static inline bool IsMusicOn = true;
    static inline bool IsBgmOn = true;
    static inline bool IsDailyShown = false;
    static inline bool IsRated = false;
    static inline int LoginDay = -1;

    static inline int CurrentLevelIndex = 0;
    static inline int CurrentLevelSpecialIndex = 0;
    static inline std::string StartSceneName = "Game";
    static inline int ReplayingLevel = 0;
    static inline int ReplayCount = 0;
    static inline StageScreen CurrentStage = StageScreen::Home;
    static inline LevelType CurrentLevelType = LevelType::Main;

    // Test switch from scene data: no ads, rewards at once, everything unlocked, next level = +1.
    bool ForTesting = false;
    // The test switch of the live instance (off without one).
    static bool Testing() { return Instance && Instance->ForTesting; }
    int appOpen = 0;

    // The stage camera's visible area in world units for the current screen.
    static glm::vec2 ScreenSize();
    // The device's region: two letters, from the ad settings, else from the locale ("ru_RU" -> "RU").
    static inline std::string DeviceRegion;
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

    // Back to a fresh process (tests).
    static void ResetStatics();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AdPlacements* adPlacements_ = nullptr; // not owned; the ads clear it when they go
    engine::ReviewService* reviewService_ = nullptr;
};

} // namespace game
