#pragma once

#include "game/core/LevelType.h"
#include "game/core/StageScreen.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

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
    int appOpen = 0;

    // The stage camera's visible area in world units for the current screen.
    static glm::vec2 ScreenSize();
    // The device's region is Russia (ad placement rules).
    static bool IsRu();

    // Ad placements. No ad service is connected yet: with ForTesting set they do what the test
    // mode asks (rewards at once, no ads); otherwise each request is written to the log and no ad
    // shows, so a rewarded video never pays out.
    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void ShowInterstitial(const std::string& placement);
    void ShowRewardedVideo(std::function<void()> callback, const std::string& placement);
    bool ShowAOA(std::function<void()> onClose);

    // Back to a fresh process (tests).
    static void ResetStatics();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
