#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

#include "GameFixture.h"
#include "game/app/GameComponents.h"
#include "game/core/ShopItemData.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopItem.h"
#include "game/stage/GameUIController.h"
#include "game/widgets/BackStack.h"

#include <memory>
#include <string>
#include <vector>

// The game's own catalogue (the splash scene's AssetController) on a persistent root, and the
// shop screen made from its prefab under a canvas.
class ShopFixture : public GameFixture {
protected:
    static void SetUpTestSuite() {
        engine::SceneLoader::RegisterPrefabLoader();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        game::RegisterGameComponents();
        engine::Assets::SetRoot(GAME_ASSETS);
        catalogue = LoadSplashCatalogue();
    }
    static void TearDownTestSuite() { catalogue.reset(); }

    void SetUp() override {
        GameFixture::SetUp();
        game::BackStack::Clear();
    }

    // The splash scene's catalogue, as authored.
    static const game::AssetController& Authored() {
        static game::AssetController none;
        auto* authored = catalogue ? catalogue->GetComponent<game::AssetController>() : nullptr;
        return authored ? *authored : none;
    }

    // The persistent root's controllers over the game's catalogue, after their first frame;
    // `saved` is the stored progress record (empty: a first launch).
    engine::GameObject* MakeGameRoot(const std::string& saved = "") {
        if (!saved.empty()) {
            engine::PlayerPrefs::SetString(game::DataController::dataName(), saved);
            engine::PlayerPrefs::SetInt("Data163920210421", 0); // not the first launch of this build
        }
        auto* root = engine::GameObject::Create("Root");
        root->SetActive(false);
        auto* catalogue = root->AddComponent<game::AssetController>();
        const game::AssetController& authored = Authored();
        catalogue->ListSkinSprites = authored.ListSkinSprites;
        catalogue->ListHeadsetSprites = authored.ListHeadsetSprites;
        catalogue->ListSkinItemData = authored.ListSkinItemData;
        catalogue->ListWeaponItemData = authored.ListWeaponItemData;
        root->AddComponent<game::DataController>();
        root->AddComponent<game::GlobalController>();
        root->SetActive(true);
        Frames(1);
        return root;
    }

    // The shop screen from its prefab, under a canvas; not shown yet.
    game::Shop* MakeShop() {
        auto canvas = engine::SceneLoader::LoadText(
            R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]}]})",
            "canvas.json");
        engine::GameObject* root = world.ActiveScene().AddRoot(std::move(canvas.roots.at(0)));
        auto prefab = engine::Resources::LoadAsset<engine::Prefab>("resources/UI/Shop");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) {
            return nullptr;
        }
        return engine::Instantiate(prefab->root(), root->transform())->GetComponent<game::Shop>();
    }

    static game::ShopItem* Card(const game::Shop& shop, game::ItemType type, int id) {
        const auto& cards = type == game::ItemType::Skin ? shop.listSkinItems : shop.listWeaponItems;
        for (const auto& card : cards) {
            if (card && card->Data() && card->Data()->ID == id) {
                return card.get();
            }
        }
        ADD_FAILURE() << "no card for item " << id;
        return nullptr;
    }

    static game::GameData& Saved() { return game::DataController::Instance->Data; }
    static std::string StoredRecord() {
        return engine::PlayerPrefs::GetString(game::DataController::dataName());
    }

    // The AssetController component of assets/scenes/Splash.json, alone on a detached object.
    static std::unique_ptr<engine::GameObject> LoadSplashCatalogue();
    static inline std::unique_ptr<engine::GameObject> catalogue;
};
