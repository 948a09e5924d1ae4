#include "game/core/GlobalController.h"

#include "game/core/DataController.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <cstdlib>

namespace game {

glm::vec2 GlobalController::ScreenSize() {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return {StageCameraSize * w * 2 / h, StageCameraSize * 2};
}

bool GlobalController::IsRu() {
    // The device region: the territory part of the locale ("ru_RU.UTF-8" -> "RU").
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) {
            std::string locale(v);
            size_t underscore = locale.find('_');
            return underscore != std::string::npos && locale.substr(underscore + 1, 2) == "RU";
        }
    }
    return false;
}

void GlobalController::ResetStatics() {
    Instance = nullptr;
    IsTutDone = IsDailyShown = IsRated = false;
    IsHapticOn = IsSoundOn = IsMusicOn = IsBgmOn = true;
    LoginDay = -1;
    CurrentLevelIndex = CurrentLevelSpecialIndex = ReplayingLevel = ReplayCount = 0;
    StartSceneName = "Game";
    CurrentStage = StageScreen::Home;
    CurrentLevelType = LevelType::Main;
    ScreenResolution = FixedStageResolution = {1080, 1920};
    StageCameraSize = 5;
}

void GlobalController::ShowBanner() {
    if (!ForTesting) engine::Log::Info("Ad request: banner");
}

void GlobalController::HideBanner() {
    if (IsRu()) engine::Log::Info("Ad request: hide banner");
}

void GlobalController::ShowMREC() {
    if (!ForTesting) engine::Log::Info("Ad request: medium rectangle");
}

void GlobalController::ShowInterstitial(const std::string& placement) {
    if (!ForTesting) engine::Log::Info("Ad request: interstitial {0}", placement);
}

void GlobalController::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
    if (ForTesting) {
        if (callback) callback();
        return;
    }
    engine::Log::Info("Ad request: rewarded video {0} (no ad service: no reward)", placement);
}

bool GlobalController::ShowAOA(std::function<void()>) { return false; }

void GlobalController::Reflect(engine::FieldVisitor& v) { v.Field("ForTesting", ForTesting); }

void GlobalController::Awake() {
    Instance = this;
    engine::Tweens::Init(2000);
    StartSceneName = "Game";
    CurrentStage = StageScreen::Home;
}

void GlobalController::Start() {
    DataController* data = DataController::Instance;
    if (!data) {
        return;
    }
    if (data->Data.LevelIndex < 1) {
        data->Data.LevelIndex = 1; // reaches the store with the next save
    }
    CurrentLevelIndex = data->Data.LevelIndex;
}

void GlobalController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

} // namespace game
