/*
 * Turns one catalogue item into a shop card and carries out what the player does with it: select,
 * buy or watch a video. ShowState derives what the card shows from the item and the save data, and
 * the actions lead back to it through Refresh. Purchases and videos both write progress through
 * Record, and once the item counts as unlocked OnSelect leads to Equip, which claims and saves it.
 */
#include "game/shop/ShopItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "game/core/AssetController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/core/ShopItemData.h"
#include "game/core/TextKeys.h"
#include "game/shop/Shop.h"
#include "game/widgets/UIBaseInteractive.h"

#include <algorithm>

namespace game {

namespace {

constexpr engine::Color kLockedTint{0.55f, 0.57f, 0.64f, 1.0f};

GameData* Saved() {
    return DataController::Instance ? &DataController::Instance->Data : nullptr;
}

void Save() {
    if (DataController::Instance) {
        DataController::Instance->SaveData();
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

const char* KindName(ItemType type) {
    switch (type) {
    case ItemType::Skin:
        return "Skin";
    case ItemType::Weapon:
        return "Weapon";
    case ItemType::Deco:
        return "Deco";
    }
    return "Item";
}

bool Owned(const std::vector<int>& claimed, int id) {
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

// The item's claimed list is given the ID once: a purchase, the last video and an equip of an
// item unlocked by level all claim it, and the shop's dot goes out for it.
void ClaimOnce(const ShopItemData& item) {
    AssetController* catalogue = AssetController::Instance;
    GameData* data = Saved();
    if (!catalogue || !data) {
        return;
    }
    // A Deco item matches neither branch: it has no claimed list here.
    if (item.Type == ItemType::Skin && !Owned(data->SkinIDs, item.ID)) {
        catalogue->ClaimSkinID(item.ID);
    } else if (item.Type == ItemType::Weapon && !Owned(data->WeaponIDs, item.ID)) {
        catalogue->ClaimWeaponID(item.ID);
    }
}

// Progress is the new absolute count, not a step: a purchase passes UCTotal at once, a video the
// current count plus one.
void Record(const ShopItemData& item, int progress) {
    AssetController* catalogue = AssetController::Instance;
    if (!catalogue) {
        return;
    }
    if (item.Type == ItemType::Skin) {
        catalogue->UpdateSkinItemUC(item.ID, progress, true);
    } else if (item.Type == ItemType::Weapon) {
        catalogue->UpdateWeaponItemUC(item.ID, progress, true);
    }
}

// A video that ends after its card was rebuilt still counts, for the same catalogue item.
void CreditVideo(ItemType type, int id) {
    AssetController* catalogue = AssetController::Instance;
    if (!catalogue) {
        return;
    }
    auto& items = type == ItemType::Skin ? catalogue->SkinItems : catalogue->WeaponItems;
    auto it = items.find(id);
    // Any type but Skin looks in the weapon map, so Deco has to be turned away here or its ID
    // could hit a weapon.
    if (type == ItemType::Deco || it == items.end()) {
        return;
    }
    ShopItemData& item = *it->second;
    Record(item, item.UCCurrent() + 1);
    // No card is left to select, so an item completed here is claimed and saved but not equipped.
    if (item.IsUnlocked()) {
        ClaimOnce(item);
        Save();
    }
}

} // namespace

void ShopItem::Reflect(engine::FieldVisitor& v) {
    v.Field("avatar", avatar);
    v.Field("btnWatchAds", btnWatchAds);
    v.Field("btnUse", btnUse);
    v.Field("select", select);
    v.Field("txtUC", txtUC);
    v.Field("btnPurchase", btnPurchase);
    v.Field("btnPurchaseCanvasGroup", btnPurchaseCanvasGroup);
    v.Field("txtCost", txtCost);
    v.Field("txtUnlockAtLevel", txtUnlockAtLevel);
    v.Field("lockBadge", lockBadge);
    v.Field("itemType", type); // "type" names the component in scene data
    v.Method("OnSelect", [this] { OnSelect(); });
    v.Method("OnUse", [this] { OnUse(); });
    v.Method("OnPurchase", [this] { OnPurchase(); });
    v.Method("WatchAds", [this] { WatchAds(); });
}

bool ShopItem::IsEquipped() const {
    const GameData* data = Saved();
    if (!data || !data_) {
        return false;
    }
    // Types other than Skin are compared with WeaponID, so the answer has no meaning for a Deco
    // item; ShowState does not ask for one.
    return type == ItemType::Skin ? data->SkinID == data_->ID : data->WeaponID == data_->ID;
}

// The type is copied before NameParts, which builds names from it. Refresh comes back through here
// with the card's own data, so refreshing a card that was never set up returns at once.
void ShopItem::SetUp(ShopItemData* data, Shop* owner) {
    if (!data) {
        return;
    }
    data_ = data;
    shop_ = owner;
    type = data->Type;
    NameParts();
    // The card's buttons hand their drags to the list, so the list scrolls from anywhere on it.
    if (auto* scroll = gameObject()->GetComponentInParent<engine::ScrollRect>()) {
        for (auto* widget : gameObject()->GetComponentsInChildren<UIBaseInteractive>(true)) {
            widget->draggableRoot = scroll;
        }
    }
    ShowState();
}

void ShopItem::ShowState() {
    const ShopItemData* data = data_;
    const GameData* saved = Saved();
    const int level = saved ? saved->LevelIndex : 0;
    const int coins = saved ? saved->Coin : 0;
    const bool unlocked = data->IsUnlocked();
    const int price = data->CoinPrice();
    // The level gate holds for coins and videos alike. A locked item with LevelLimit 5 gives a
    // player at level 4 the unlock label and no buttons; at level 5 the label goes and the buttons
    // come.
    const bool offered = !unlocked && data->LevelLimit <= level;
    const bool video = data->UnlockBy == UnlockConditions::VideoReward;
    const bool coinPrice = data->UnlockBy == UnlockConditions::Coin || (video && data->ValueInCoin >= 1);

    if (avatar) {
        avatar->sprite = data->AvatarSprite;
        avatar->color = unlocked ? engine::Color::White() : kLockedTint;
    }
    SetActive(lockBadge, !unlocked);
    SetActive(btnPurchase, coinPrice && offered);
    SetActive(btnWatchAds, video && offered);
    if (type != ItemType::Deco) {
        SetActive(btnUse, unlocked && !IsEquipped());
        SetActive(select, IsEquipped());
    }
    if (txtUC) {
        txtUC->gameObject()->SetActive(video && !unlocked);
        txtUC->text = std::to_string(data->UCTotal - data->UCCurrent());
    }
    if (txtCost) {
        txtCost->text = std::to_string(price);
    }
    if (txtUnlockAtLevel && data->LevelLimit >= 1 && !unlocked) {
        txtUnlockAtLevel->gameObject()->SetActive(data->LevelLimit > level);
        txtUnlockAtLevel->SetKey(TextKeys::kUnlockAt, {{"n", std::to_string(data->LevelLimit)}});
    }
    if (btnPurchaseCanvasGroup) {
        const bool affordable = price <= coins;
        btnPurchaseCanvasGroup->alpha = affordable ? 1.0f : kDimmedAlpha;
        btnPurchaseCanvasGroup->interactable = affordable;
    }
    // Last, because the placing depends on which buttons the lines above switched on.
    ArrangeButtons();
}

void ShopItem::Refresh() {
    SetUp(data_, shop_);
}

// Names that say which item a part belongs to ("SkinItem3Buy"), for logs and input scripts.
void ShopItem::NameParts() {
    const std::string name = std::string(KindName(type)) + "Item" + std::to_string(data_->ID);
    gameObject()->SetName(name);
    if (btnPurchase)
        btnPurchase->SetName(name + "Buy");
    if (btnWatchAds)
        btnWatchAds->SetName(name + "Video");
    if (btnUse)
        btnUse->SetName(name + "Use");
    if (avatar)
        avatar->gameObject()->SetName(name + "Picture");
}

void ShopItem::ArrangeButtons() {
    auto* watch = btnWatchAds ? dynamic_cast<engine::RectTransform*>(btnWatchAds->transform()) : nullptr;
    auto* buy = btnPurchase ? dynamic_cast<engine::RectTransform*>(btnPurchase->transform()) : nullptr;
    if (!watch || !buy) {
        return;
    }
    // Read once, before the video button is first moved: afterwards it may already sit in the
    // lower place and the upper one would be lost. With places 40 and -20, a lone video button
    // goes to -20 and one shown with a purchase button to 40.
    if (!placesKnown_) {
        // The template puts the video button in the upper place and the purchase in the lower one.
        upperY_ = watch->anchoredPosition().y;
        lowerY_ = buy->anchoredPosition().y;
        placesKnown_ = true;
    }
    const bool both = btnWatchAds->activeSelf() && btnPurchase->activeSelf();
    watch->SetAnchoredPosition({watch->anchoredPosition().x, both ? upperY_ : lowerY_});
}

// Does nothing for a locked item, so a locked card can be selected without changing the save. The
// celebration depends on the ID changing: selecting the equipped item again, as happens when the
// cards are built, throws no confetti, though the item is still claimed and saved. The caller must
// have checked data_.
void ShopItem::Equip() {
    GameData* data = Saved();
    if (!data || !data_->IsUnlocked()) {
        return;
    }
    int* equipped = type == ItemType::Skin     ? &data->SkinID
                    : type == ItemType::Weapon ? &data->WeaponID
                                               : nullptr;
    if (equipped && *equipped != data_->ID) {
        engine::Log::Info("Shop: {0} {1} equipped", KindName(type), data_->ID);
        if (shop_)
            shop_->OnNewAsset();
        *equipped = data_->ID;
    }
    ClaimOnce(*data_);
    Save();
}

void ShopItem::OnSelect() {
    if (!data_) {
        return;
    }
    // Equip goes first: OnDeselect refreshes the previous card, and that card shows its use button
    // only if the saved ID has already moved on to this one.
    Equip();
    if (shop_ && type == ItemType::Skin) {
        if (ShopItem* current = shop_->CurrentSkinItem.get())
            current->OnDeselect();
        shop_->CurrentSkinItem = this;
    } else if (shop_ && type == ItemType::Weapon) {
        if (ShopItem* current = shop_->CurrentWeaponItem.get())
            current->OnDeselect();
        shop_->CurrentWeaponItem = this;
    }
    // Lasts only on Deco cards. For skins and weapons the Refresh below sets the mark again from
    // IsEquipped, so a locked card being tried on does not keep it.
    SetActive(select, true);
    Refresh();
    if (shop_) {
        shop_->UpdateManequine();
    }
}

void ShopItem::OnDeselect() {
    SetActive(select, false);
    Refresh();
}

void ShopItem::OnUse() {
    OnSelect();
}

void ShopItem::OnPurchase() {
    if (!data_) {
        return;
    }
    const GameData* saved = Saved();
    const int price = data_->CoinPrice();
    // A price equal to the balance is enough: 400 coins buy an item at 400.
    if (!saved || price > saved->Coin) {
        if (shop_)
            shop_->OnNotEnoughCoin();
        return;
    }
    engine::Log::Info("Shop: {0} {1} bought for {2} coins", KindName(type), data_->ID, price);
    if (shop_)
        shop_->CollectCoin(-price);
    // Progress is filled up to UCTotal before OnSelect, since Equip turns away an item that is
    // still locked.
    if (type != ItemType::Deco) {
        Record(*data_, data_->UCTotal);
        ClaimOnce(*data_);
        Save();
    }
    OnSelect();
    if (shop_) {
        shop_->Refresh();
        shop_->OnNewAsset();
    }
}

void ShopItem::WatchAds() {
    GlobalController* global = GlobalController::Instance;
    if (!global || !data_) {
        engine::Log::Error("ShopItem '{0}': no GlobalController, the video cannot be requested",
                           gameObject()->name());
        return;
    }
    // The shop may rebuild its cards while the video runs. The callback therefore holds a
    // reference it can test, plus the type and ID by value, enough to credit the catalogue item
    // when the card is gone.
    global->ShowRewardedVideo(
        [self = engine::Ref<ShopItem>(this), kind = type, id = data_->ID] {
            if (self) {
                self->OnWatchAds();
            } else {
                CreditVideo(kind, id);
            }
        },
        "PurchaseShopItem");
}

void ShopItem::OnWatchAds() {
    if (!data_) {
        return;
    }
    // With UCTotal 3, a count of 1 becomes 2 and the card just refreshes; the next video makes it
    // 3 and goes on to select the item. Deco items gain no progress.
    if (type != ItemType::Deco) {
        const int progress = data_->UCCurrent() + 1;
        data_->SetUCCurrent(progress);
        Record(*data_, progress);
    }
    engine::Log::Info("Shop: video {0} of {1} towards {2} {3}", data_->UCCurrent(), data_->UCTotal,
                      KindName(type), data_->ID);
    if (data_->UCCurrent() < data_->UCTotal) {
        Refresh();
        return;
    }
    engine::Log::Info("Shop: {0} {1} unlocked by videos", KindName(type), data_->ID);
    OnSelect();
    if (shop_) {
        shop_->Refresh();
        shop_->OnNewAsset();
    }
    // Equip may have claimed the item already; ClaimOnce checks the list first, so the ID is not
    // claimed twice.
    ClaimOnce(*data_);
    Save();
}

} // namespace game
