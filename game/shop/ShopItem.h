#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/core/ItemType.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class Shop;
struct ShopItemData;

// One card of the shop: an item of the catalogue with, by its unlock condition and the player's
// progress, a coin purchase, a rewarded video, a use button or the level it unlocks at. Cards are
// made from the shop's card template by Shop::SetUp and live as long as that build.
//
// The card state (SetUp): with *level* the saved level index, *price* the item's coin price
//   btnPurchase  Coin, or VideoReward with ValueInCoin >= 1; locked; LevelLimit <= level
//   btnWatchAds  VideoReward; locked; LevelLimit <= level
//   btnUse       unlocked and not the equipped one        select   the equipped one
//   txtUC        shown for a locked VideoReward item; the videos still needed
//   txtCost      the price                                 lockBadge  shown while locked
//   txtUnlockAtLevel  for a locked item with LevelLimit >= 1: shown while LevelLimit > level
//   btnPurchaseCanvasGroup  alpha 0.25 and no input when the price is above the coins
// When both buttons show, the video button takes the upper place.
class ShopItem : public engine::Behaviour {
public:
    static constexpr float kDimmedAlpha = 0.25f;

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::GameObject> btnWatchAds;
    engine::Ref<engine::GameObject> btnUse;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::Text> txtUC;
    engine::Ref<engine::GameObject> btnPurchase;
    engine::Ref<engine::CanvasGroup> btnPurchaseCanvasGroup;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Text> txtUnlockAtLevel;
    // The padlock over a locked item's picture.
    engine::Ref<engine::GameObject> lockBadge;
    ItemType type = ItemType::Skin;

    Shop* shop() const { return shop_; }
    ShopItemData* Data() const { return data_; }

    // Shows `data` for `shop` and sets every part from the item's state.
    void SetUp(ShopItemData* data, Shop* shop);
    void Refresh();

    // The card's own action: equips an unlocked item (confetti when that changes the equipped
    // one), makes the card its tab's current one and dresses the display figure.
    void OnSelect();
    void OnDeselect();
    void OnUse();
    // Buys the missing progress with coins; with too few coins nothing changes.
    void OnPurchase();
    // Asks for a rewarded video; OnWatchAds runs only when it was watched to its end.
    void WatchAds();
    // One more video towards the item; the last one unlocks, equips and claims it.
    void OnWatchAds();

    void Reflect(engine::FieldVisitor& v) override;

private:
    bool IsEquipped() const;
    void ShowState();
    void Equip();
    void ArrangeButtons();
    void NameParts();

    Shop* shop_ = nullptr;
    ShopItemData* data_ = nullptr;
    float upperY_ = 0, lowerY_ = 0;
    bool placesKnown_ = false;
};

} // namespace game
