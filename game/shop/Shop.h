#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"

#include "game/shop/CoinPackID.h"
#include "game/shop/ShopItem.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class CanvasGroup;
class ScrollRect;
class Text;
class Transform;
} // namespace engine

namespace game {

class CharacterLiveAssetController;
class UIConfetti;

// The shop screen: two tabs of item cards, weapons (index 0) and skins (index 1), each a
// horizontal list. Cards buy items with coins or rewarded videos, equip them and show the level an
// item unlocks at; every unlock and every change of the equipped item throws confetti, and the
// display figure wears the cards the player selects. The panel is its own object, inactive until
// Show(); the cards are rebuilt each time it is enabled.
//
// While the panel shows over a level, the level's line drawing and sprite cutting are switched
// off, so scrolling the cards draws and cuts nothing underneath.
class Shop : public engine::Behaviour {
public:
    static constexpr float kFadeInSeconds = 0.02f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.1f;
    static constexpr float kSmallScale = 1.0f / 1.1f;
    static constexpr float kScrollResetSeconds = 0.4f;
    static constexpr float kCoinCountSeconds = 1.0f;
    static constexpr float kCoinPopScale = 1.5f;

    engine::Asset<engine::Prefab> shopItemTemplate; // its root carries the ShopItem
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<engine::GameObject>> grids;   // [0] weapon cards, [1] skin cards
    std::vector<engine::Ref<engine::ScrollRect>> scrolls; // the two lists, same order
    std::vector<engine::Ref<engine::CanvasGroup>> tabCanvasGroups;
    std::vector<engine::Ref<engine::GameObject>> tabContents;
    engine::Ref<CharacterLiveAssetController> manequine; // the display figure's outfit
    engine::Ref<UIConfetti> eConfetti;
    engine::Ref<engine::Text> txtCoin;
    // The panel's body, popped in on Show (the dimmer behind it is not scaled).
    engine::Ref<engine::GameObject> content;

    std::vector<engine::Ref<ShopItem>> listSkinItems;
    std::vector<engine::Ref<ShopItem>> listWeaponItems;
    engine::Ref<ShopItem> CurrentSkinItem;
    engine::Ref<ShopItem> CurrentWeaponItem;

    // Opens the panel (it builds its cards and shows the skin tab), asks for the "Shop"
    // interstitial, and pops it in.
    void Show();
    // Closes the panel (the back key does too): input off at once, a quick fade, then the object
    // is deactivated. The current level's hero puts on what is equipped.
    void Hide();
    bool IsShown() const { return shown_; }
    void SetUp();
    void OnTabSelect(int index);
    void Refresh();
    // Adds `value` coins (negative to spend), saves, counts the balances up or down.
    void CollectCoin(int value);
    void OnNotEnoughCoin();
    void OnNewAsset();
    // The display figure wears the selected skin and weapon cards.
    void UpdateManequine();
    // A store purchase is not offered by this game: the hook does nothing.
    void OnCoinPackPurchase(int id);
    void OnCoinPackPurchaseSuccessful(CoinPackID pack);
    // 400, 900, 1400 and 2000; 0 for any other value.
    static int CoinsOf(CoinPackID pack);

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Co CoResetScrolls();
    void StartScrollReset();
    void ClearGrid(size_t index);
    void AddCards(std::vector<ShopItemData>& items, size_t grid, std::vector<engine::Ref<ShopItem>>& cards);
    void CountBalance(int from, int to);
    void SuspendLevelInput();
    void ResumeLevelInput();
    void StopPanelTweens();

    bool shown_ = false;
    int scrollReset_ = 0;
    glm::vec3 contentScale_{1.0f};
    bool contentScaleKnown_ = false;
    std::vector<engine::Ref<engine::Behaviour>> suspended_;
};

} // namespace game
