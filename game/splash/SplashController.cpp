#include "game/splash/SplashController.h"

#include "engine/app/Screen.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneManager.h"

#include "game/ads/NetworkAdsController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/stage/LevelController.h"

#include <algorithm>

namespace game {

void SplashController::Reflect(engine::FieldVisitor& v) {
    v.Field("sceneToLoad", sceneToLoad);
    v.Field("loadingBar", loadingBar);
    v.Field("loadTime", loadTime);
    v.Field("canvasScalers", canvasScalers);
    v.Method("OnLoadingDone", [this] { OnLoadingDone(); });
    v.Method("OnAOAClosed", [this] { OnAOAClosed(); });
}

void SplashController::Start() {
    appOpen = engine::PlayerPrefs::GetInt("AppOpenCount", 0) + 1;
    engine::PlayerPrefs::SetInt("AppOpenCount", appOpen);
    if (GlobalController::Instance) {
        GlobalController::Instance->appOpen = appOpen;
    }
    loadSceneAsync = engine::SceneManager::Get().LoadSceneAsync(sceneToLoad);
    // The splash leaves seconds to read the template of the level the player will go on with.
    if (DataController::Instance) {
        LevelController::PrefetchTemplate(std::max(1, DataController::Instance->Data.LevelIndex), 0);
    }
    // With ad network A present the game scene waits for the loading bar, or for the app-open ad
    // to close; without it the game takes over as soon as it has loaded.
    showAOA = appOpen >= 1 && NetworkAdsController::Instance() != nullptr;
    loadSceneAsync->allowSceneActivation = !showAOA;
    GlobalController::StartSceneName = "Splash";
    if (loadingBar) {
        loadingBar->SetProgress(1, 0, loadTime, [this] { OnLoadingDone(); });
    }
    float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    float fixed = GlobalController::FixedStageResolution.x / GlobalController::FixedStageResolution.y;
    for (auto& scaler : canvasScalers) {
        if (scaler) {
            scaler->matchWidthOrHeight = ratio < fixed ? 0.0f : 1.0f;
        }
    }
}

void SplashController::Update() {
    NetworkAdsController* network = NetworkAdsController::Instance();
    if (loadSceneAsync && isDoneLoading && network && !network->isShowingAOAAd) {
        loadSceneAsync->allowSceneActivation = true;
        return;
    }
    if (network && showAOA && GlobalController::Instance) {
        showAOA = !GlobalController::Instance->ShowAOA([this] { OnAOAClosed(); });
    }
}

void SplashController::OnAOAClosed() {
    if (loadSceneAsync) {
        loadSceneAsync->allowSceneActivation = true;
    }
}

} // namespace game
