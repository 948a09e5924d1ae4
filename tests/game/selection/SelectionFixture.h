#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

#include "GameFixture.h"
#include "game/app/GameComponents.h"
#include "game/core/AdPlacements.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

#include <functional>
#include <string>
#include <vector>

// Ad placements that show nothing and remember what was asked: a rewarded video pays only when
// the test says so (Pay).
class RecordingAds : public game::AdPlacements {
public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMREC() override {}
    void ShowInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    bool ShowRewardedVideo(std::function<void()> callback, const std::string& placement) override {
        videos.push_back(placement);
        reward = std::move(callback);
        return true;
    }
    bool ShowAOA(std::function<void()>) override { return false; }
    void Tell(const std::string&) override {}
    // The video asked for last was watched to its end.
    void Pay() {
        if (auto paid = std::exchange(reward, nullptr))
            paid();
    }
    std::vector<std::string> interstitials, videos;
    std::function<void()> reward;
};

// The game scene's selection pieces, from their prefabs, as assets/scenes/Game.json holds them:
// the level controller with a five-entry special catalogue of tiny level templates, the stage
// controller, and the game screen with the level selector, the special selector and the offer.
class SelectionFixture : public GameFixture {
protected:
    static void SetUpTestSuite() {
        engine::SceneLoader::RegisterPrefabLoader();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        game::RegisterGameComponents();
        engine::Assets::SetRoot(GAME_ASSETS);
    }

    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        world.AddSystem(&scenes);
        game::GlobalController::StartSceneName = "Splash"; // the process came through the splash
        game::LevelController::TemplateOverride = "../../tests/game/selection/data/MainLevel";
        root = MakeRoot();
        global = root->GetComponent<game::GlobalController>();
        global->SetAdPlacements(&ads);
        engine::PlayerPrefs::SetInt("PlayerEntered", 1);
        game::GlobalController::CurrentStage = game::StageScreen::Home; // entry shows the home screen
        Frames(1);
    }
    void TearDown() override {
        world.Clear();
        GameFixture::TearDown();
    }

    // Loads the scene; `stage` holds the stage controller's scene-data fields.
    void LoadScene(const std::string& stage = R"("LevelLimit": 20, "SpecialLevelLimit": 5)") {
        const std::string data = GAME_ASSETS "/../tests/game/selection/data/";
        const std::string text = R"({"objects": [
          {"name": "Levels", "components": [{"type": "LevelController", "ListLevelSpecials": [
            {"ID": 1, "Avatar": "art/levels/special_1/thumb", "Template": ")" +
                                 data + R"(SpecialA"},
            {"ID": 2, "Avatar": "art/levels/special_2/thumb", "Template": ")" +
                                 data + R"(SpecialB"},
            {"ID": 3, "Avatar": "art/levels/special_3/thumb", "Template": ")" +
                                 data + R"(SpecialB"},
            {"ID": 4, "Avatar": "art/levels/special_4/thumb", "Template": ")" +
                                 data + R"(SpecialB"},
            {"ID": 5, "Avatar": "art/levels/special_5/thumb", "Template": ")" +
                                 data + R"(SpecialB"}]}]},
          {"name": "Stage", "components": [{"type": "StageController", )" +
                                 stage + R"(}]},
          {"name": "GameCanvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
            {"type": "GameUIController", "levelSelectorUI": "#levelSelector", "specialSelectorUI": "#specialSelector",
             "uiSpecialLevelOffer": "#offer"}],
           "children": [
            {"prefab": "resources/UI/Selection/LevelSelector", "id": "levelSelector"},
            {"prefab": "resources/UI/Selection/SpecialSelector", "id": "specialSelector"},
            {"prefab": "resources/UI/Selection/SpecialLevelOffer", "id": "offer"}]}]})";
        auto loaded = engine::SceneLoader::LoadText(text, "selection.json");
        for (auto& object : loaded.roots)
            world.ActiveScene().AddRoot(std::move(object));
        stageController = game::StageController::Instance;
        levels = game::LevelController::Instance();
        ui = game::GameUIController::Instance;
        Frames(3);
    }

    static game::GameData& Data() { return game::DataController::Instance->Data; }
    // What the preference store holds of the progress record.
    static std::string Saved() { return engine::PlayerPrefs::GetString(game::DataController::dataName()); }
    // The component T on the game screen's child `name` (a screen from its prefab, maybe inactive).
    template <class T> T* Screen(const std::string& name) const {
        engine::Transform* child = ui ? ui->transform()->Find(name) : nullptr;
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }
    // Lets the cover (0.3 s) and what follows it run.
    void AfterCover() { Frames(30); }

    engine::SceneManager scenes;
    RecordingAds ads;
    engine::GameObject* root = nullptr;
    game::GlobalController* global = nullptr;
    game::StageController* stageController = nullptr;
    game::LevelController* levels = nullptr;
    game::GameUIController* ui = nullptr;
};
