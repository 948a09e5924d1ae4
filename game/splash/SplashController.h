#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/AsyncOperation.h"
#include "engine/ui/CanvasScaler.h"

#include "game/widgets/UIProgress.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The splash screen: counts the launch, loads the game scene in the background while the loading
// bar fills, gives the app-open ad its chance, and lets the game scene take over.
class SplashController : public engine::Behaviour {
public:
    float loadTime = 6;

    void OnLoadingDone() { isDoneLoading = true; }
    void OnAOAClosed();
    bool doneLoading() const { return isDoneLoading; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    std::string sceneToLoad = "Game";
    engine::Ref<UIProgress> loadingBar;
    std::vector<engine::Ref<engine::CanvasScaler>> canvasScalers;
    std::shared_ptr<engine::AsyncOperation> loadSceneAsync;
    bool isDoneLoading = false;
    bool showAOA = false;
    int appOpen = 0;
};

} // namespace game
