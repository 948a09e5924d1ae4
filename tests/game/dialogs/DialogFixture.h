#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"

#include "game/core/AdPlacements.h"
#include "game/core/GlobalController.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"
#include "widgets/WidgetFixture.h"

#include <string>
#include <vector>

namespace game::test {

// The ad services behind the global controller, writing down what they are asked.
class RecordingAds final : public AdPlacements {
public:
    void ShowBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void ShowMREC() override { calls.push_back("mrec"); }
    void ShowInterstitial(const std::string& placement) override {
        calls.push_back("interstitial " + placement);
    }
    bool ShowRewardedVideo(std::function<void()>, const std::string&) override { return false; }
    bool ShowAOA(std::function<void()>) override { return false; }
    void Tell(const std::string& text) override { notes.push_back(text); }
    std::vector<std::string> calls;
    std::vector<std::string> notes;
};

// A canvas (WidgetTest) with a live global controller on recording ads, an empty preference store,
// a silent audio backend and a stage controller whose level is still being played.
class DialogTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::AudioBackend::SetCurrent(std::make_unique<engine::SilentBackend>());
        BackStack::Clear();
        root_ = engine::GameObject::Create("Root");
        global_ = root_->AddComponent<GlobalController>();
        global_->SetAdPlacements(&ads_);
        auto* stageObject = engine::GameObject::Create("Stage");
        stageObject->SetActive(false); // its flow is not played here, only its IsOver read
        stage_ = stageObject->AddComponent<StageController>();
        StageController::Instance = stage_;
    }
    void TearDown() override {
        StageController::Instance = nullptr;
        BackStack::Clear();
        global_->SetAdPlacements(nullptr);
        WidgetTest::TearDown();
        engine::AudioBackend::SetCurrent(nullptr);
        engine::PlayerPrefs::DeleteAll();
    }
    // A full-screen dialog root with a hidden canvas group, and a component T on it.
    template <class T> T* Dialog(const std::string& name, engine::CanvasGroup*& group) {
        engine::RectTransform* rect = Rect(name, canvasRect_, {540, 960}, {1080, 1920});
        group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
        return rect->gameObject()->AddComponent<T>();
    }
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    RecordingAds ads_;
    engine::GameObject* root_ = nullptr;
    GlobalController* global_ = nullptr;
    StageController* stage_ = nullptr;
};

} // namespace game::test
