/*
 * Holds run-wide state and passes ad and review requests to services plugged in from outside.
 * Awake registers the instance and resets the start scene and screen; Start then copies the saved
 * level index into the run state, so the data controller must hold its record by then. The methods
 * that show an ad check ForTesting first, then whether placements are set, and only then pass the
 * request on. Neither service is owned here, so each is tested for null before use.
 */
#include "game/core/GlobalController.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/StringTable.h"
#include "engine/services/ReviewService.h"
#include "engine/tween/Tweens.h"

#include "game/core/DataController.h"
#include "game/core/TextKeys.h"

#include <cstdlib>

namespace game {

glm::vec2 GlobalController::ScreenSize() {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The camera size is half the visible height, and the width follows from the aspect ratio:
    // size 5 on a 1080 x 1920 screen gives 10 units high and 5 * 1080 * 2 / 1920 = 5.625 wide.
    return {StageCameraSize * w * 2 / h, StageCameraSize * 2};
}

std::string GlobalController::Region() {
    if (!DeviceRegion.empty()) {
        return DeviceRegion;
    }
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // The first variable that is set and not empty decides, even when it names no region: "C"
        // gives an empty string and the later ones are not tried.
        if (v && *v) {
            std::string locale(v);
            size_t underscore = locale.find('_');
            return underscore == std::string::npos ? std::string() : locale.substr(underscore + 1, 2);
        }
    }
    return {};
}

bool GlobalController::IsRu() {
    return Region() == "RU";
}

void GlobalController::ShowBanner() {
    if (ForTesting)
        return;
    if (adPlacements_)
        adPlacements_->ShowBanner();
    else
        engine::Log::Info("Ad request without an ad service: banner");
}

// Does not look at ForTesting, so a banner already up can still be taken down in test mode.
void GlobalController::HideBanner() {
    if (adPlacements_)
        adPlacements_->HideBanner();
}

void GlobalController::ShowMREC() {
    if (ForTesting)
        return;
    if (adPlacements_)
        adPlacements_->ShowMREC();
    else
        engine::Log::Info("Ad request without an ad service: medium rectangle");
}

void GlobalController::ShowInterstitial(const std::string& placement) {
    if (ForTesting)
        return;
    if (adPlacements_)
        adPlacements_->ShowInterstitial(placement);
    else
        engine::Log::Info("Ad request without an ad service: interstitial {0}", placement);
}

void GlobalController::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
    if (ForTesting) {
        if (callback)
            callback();
        return;
    }
    // The player pressed a button: with no video to show, say so rather than stay silent.
    if (!adPlacements_) {
        engine::Log::Info("Ad request without an ad service: rewarded video {0}", placement);
        return;
    }
    // A false return means the player is told there is no video. The callback has been moved from
    // by then and must not be used below.
    if (!adPlacements_->ShowRewardedVideo(std::move(callback), placement)) {
        adPlacements_->Tell(engine::StringTable::Get(TextKeys::kNoVideo, NoVideoMessage));
    }
}

// Returns false in test mode or without placements, and onClose is then dropped without being
// called.
bool GlobalController::ShowAOA(std::function<void()> onClose) {
    if (ForTesting || !adPlacements_)
        return false;
    return adPlacements_->ShowAOA(std::move(onClose));
}

void GlobalController::RateGame() {
    IsRated = true;
    // Stored before the service is looked up, so the rating is kept even when no review can be
    // shown.
    engine::PlayerPrefs::SetInt("RateGame", 1);
    engine::PlayerPrefs::Save();
    engine::ReviewService* service = reviewService_;
    if (!service) {
        engine::Log::Info("In-app review: no review service, nothing to show");
        return;
    }
    // The service answers from its own update, so it is still there when it calls back.
    service->RequestReviewFlow([service](const std::string& error, const engine::ReviewInfo& info) {
        if (error.empty()) {
            service->LaunchReviewFlow(info, nullptr);
        }
    });
}

void GlobalController::OnApplicationPause(bool paused) {
    if (!paused)
        ShowAOA(nullptr);
}

void GlobalController::Reflect(engine::FieldVisitor& v) {
    v.Field("ForTesting", ForTesting);
}

void GlobalController::Awake() {
    Instance.Register(this);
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
    Instance.Release(this);
}

} // namespace game
