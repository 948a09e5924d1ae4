/*
 * Runs the shop panel from opening to fade-out and moves coins for its cards. Show activates the
 * object, which brings OnEnable and with it SetUp, where the catalogue's items become cards; the
 * cards then call back into CollectCoin, OnNewAsset and UpdateManequine as the player acts.
 * CurrentSkinItem and CurrentWeaponItem link the two sides: cards write them, the display figure
 * reads them. Level input taken away by Show is kept in suspended_ and given back by Hide or
 * OnDisable, and shown_ makes Show and Hide alternate, so neither runs twice in a row.
 */
#include "game/shop/Shop.h"

#include "engine/anim/SkeletonPlayer.h"
#include "engine/co/Wait.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "game/characters/CharacterLiveAssetController.h"
#include "game/characters/HeldWeapon.h"
#include "game/characters/HeroOutfit.h"
#include "game/core/AssetController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/shop/UIConfetti.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GameUIController.h"
#include "game/stage/LevelController.h"
#include "game/stage/LinecastCutterBase.h"
#include "game/stage/SingleLevelController.h"
#include "game/widgets/BackStack.h"

#include <cmath>

namespace game {

namespace {

// Points into the live save data, so a write through it changes the player's state at once, while
// SaveData is still needed to store it. Null without a DataController.
GameData* Saved() {
    return DataController::Instance ? &DataController::Instance->Data : nullptr;
}

engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    return engine::Tweens::To(
               group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds)
        .SetUpdate(true);
}

} // namespace

void Shop::Reflect(engine::FieldVisitor& v) {
    v.Field("shopItemTemplate", shopItemTemplate);
    v.Field("canvasGroup", canvasGroup);
    v.Field("grids", grids);
    v.Field("scrolls", scrolls);
    v.Field("tabCanvasGroups", tabCanvasGroups);
    v.Field("tabContents", tabContents);
    v.Field("manequine", manequine);
    v.Field("eConfetti", eConfetti);
    v.Field("txtCoin", txtCoin);
    v.Field("content", content);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
    v.Method("OnTabSelect", [this](int index) { OnTabSelect(index); });
    v.Method("Refresh", [this] { Refresh(); });
    v.Method("OnCoinPackPurchase", [this](int id) { OnCoinPackPurchase(id); });
    v.Method("OnCoinPackPurchaseSuccessful",
             [this](int pack) { OnCoinPackPurchaseSuccessful(static_cast<CoinPackID>(pack)); });
}

void Shop::OnEnable() {
    SetUp();
    OnTabSelect(1);
}

// Covers the panel being deactivated without Hide. After a normal Hide the list is already empty
// and this does nothing.
void Shop::OnDisable() {
    ResumeLevelInput();
}

void Shop::StopPanelTweens() {
    if (canvasGroup)
        engine::Tweens::Kill(canvasGroup.get());
    if (content)
        engine::Tweens::Kill(content->transform());
}

void Shop::Show() {
    if (shown_) {
        return;
    }
    shown_ = true;
    StopPanelTweens();
    gameObject()->SetActive(true);
    if (content) {
        engine::Transform* body = content->transform();
        // The resting scale is read once, on the first Show. Read again after an interrupted pop
        // had left the body at, say, 0.95, it would become the new resting size. From a resting
        // scale of 1 the pop runs from about 0.91 back to 1.
        if (!contentScaleKnown_) {
            contentScale_ = body->localScale();
            contentScaleKnown_ = true;
        }
        body->SetLocalScale(contentScale_ * kSmallScale);
        engine::Tweens::Scale(body, contentScale_, kPopSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    if (canvasGroup) {
        canvasGroup->blocksRaycasts = true;
        canvasGroup->interactable = true;
        FadeGroup(canvasGroup, 1.0f, kFadeInSeconds);
    }
    SuspendLevelInput();
    BackStack::Push(this, [self = engine::Ref<Shop>(this)] {
        if (self)
            self->Hide();
    });
    if (GlobalController::Instance) {
        GlobalController::Instance->ShowInterstitial("Shop");
    }
    // A panel reopened during its fade-out was never deactivated, so its earlier cards may still
    // be in place; this brings them up to date with the save.
    Refresh();
}

void Shop::Hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    BackStack::Remove(this);
    StopPanelTweens();
    if (eConfetti)
        eConfetti->Stop();
    ResumeLevelInput();
    // The hero of the level under the panel wears what the player chose.
    if (LevelController* levels = LevelController::Instance(); levels && levels->Level) {
        HeroOutfit::DressHeroes(*levels->Level->gameObject());
    }
    if (GameUIController::Instance) {
        GameUIController::Instance->UpdateShopNoti();
    }
    // Checked when the fade ends, not when it starts: a Show within those 0.1 seconds sets shown_
    // again, and deactivating then would close the reopened panel. Without a canvasGroup there is
    // no fade and the object goes inactive at once.
    auto close = [self = engine::Ref<Shop>(this)] {
        if (self && !self->shown_)
            self->gameObject()->SetActive(false);
    };
    if (!canvasGroup) {
        close();
        return;
    }
    canvasGroup->blocksRaycasts = false;
    canvasGroup->interactable = false;
    FadeGroup(canvasGroup, 0.0f, kFadeOutSeconds).OnComplete(close);
}

void Shop::ClearGrid(size_t index) {
    if (index >= grids.size() || !grids[index]) {
        return;
    }
    for (const auto& child : grids[index]->children()) {
        // Out of the layout at once; freed at the end of the frame.
        child->SetActive(false);
        engine::Object::Destroy(child.get());
    }
}

// Makes one card per item under the grid and hands it the item's address, not a copy, so the
// vector must not reallocate while the cards live. The equipped item's card is selected on the
// spot, which makes it the tab's current one; for saved SkinID 3 that is the skin card with ID 3.
// Without save data the ID compared is 0.
void Shop::AddCards(std::vector<ShopItemData>& items, size_t grid,
                    std::vector<engine::Ref<ShopItem>>& cards) {
    const engine::Prefab* card = shopItemTemplate.get();
    if (!card || grid >= grids.size() || !grids[grid]) {
        return;
    }
    const GameData* saved = Saved();
    for (ShopItemData& item : items) {
        engine::GameObject* object = engine::Instantiate(card->root(), grids[grid]->transform());
        object->SetActive(true);
        ShopItem* shopItem = object->GetComponent<ShopItem>();
        if (!shopItem) {
            engine::Log::Error(
                "Shop on '{0}': the card template {1} has no ShopItem (field 'shopItemTemplate')",
                gameObject()->name(), shopItemTemplate.path());
            engine::Object::Destroy(object);
            return;
        }
        shopItem->SetUp(&item, this);
        const int equipped = !saved ? 0 : item.Type == ItemType::Skin ? saved->SkinID : saved->WeaponID;
        if (item.ID == equipped) {
            shopItem->OnSelect();
        }
        cards.emplace_back(shopItem);
    }
}

void Shop::SetUp() {
    ClearGrid(0);
    ClearGrid(1);
    listSkinItems.clear();
    listWeaponItems.clear();
    // The old cards are freed only at the end of the frame, so the current-card references are
    // cleared before new ones are made; otherwise the first OnSelect would deselect a card that is
    // on its way out.
    CurrentSkinItem = nullptr;
    CurrentWeaponItem = nullptr;
    if (!shopItemTemplate) {
        engine::Log::Error("Shop on '{0}': field 'shopItemTemplate' is not set", gameObject()->name());
    }
    if (AssetController* catalogue = AssetController::Instance) {
        AddCards(catalogue->ListSkinItemData, 1, listSkinItems);
        AddCards(catalogue->ListWeaponItemData, 0, listWeaponItems);
    }
    if (txtCoin) {
        engine::Tweens::Kill(txtCoin->gameObject());
        txtCoin->transform()->SetLocalScale(glm::vec3(1.0f));
        txtCoin->text = std::to_string(Saved() ? Saved()->Coin : 0);
    }
    UpdateManequine();
    StartScrollReset();
}

void Shop::OnTabSelect(int index) {
    for (size_t i = 0; i < tabCanvasGroups.size(); ++i) {
        if (tabCanvasGroups[i])
            tabCanvasGroups[i]->alpha = static_cast<int>(i) == index ? 1.0f : 0.5f;
    }
    for (size_t i = 0; i < tabContents.size(); ++i) {
        if (tabContents[i])
            tabContents[i]->SetActive(static_cast<int>(i) == index);
    }
    StartScrollReset();
}

// Opening the panel asks for this twice, from SetUp and from OnTabSelect; stopping the pending
// coroutine leaves just the latest to run.
void Shop::StartScrollReset() {
    StopCoroutine(scrollReset_);
    scrollReset_ = StartCoroutine(CoResetScrolls());
}

engine::Co Shop::CoResetScrolls() {
    co_await engine::NextFrame();
    for (const auto& ref : scrolls) {
        engine::ScrollRect* scroll = ref.get();
        if (!scroll) {
            continue;
        }
        // A reset still running and any leftover scroll movement would pull against the new glide
        // to 0.
        engine::Tweens::Kill(scroll);
        scroll->StopMovement();
        engine::Tweens::To(
            scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
            [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); }, 0.0f, kScrollResetSeconds)
            .SetUpdate(true);
    }
}

void Shop::Refresh() {
    for (const auto& card : listSkinItems) {
        if (card)
            card->Refresh();
    }
    for (const auto& card : listWeaponItems) {
        if (card)
            card->Refresh();
    }
}

void Shop::CountBalance(int from, int to) {
    if (!txtCoin) {
        return;
    }
    engine::Text* text = txtCoin;
    engine::Transform* counter = text->transform();
    engine::Tweens::Kill(text->gameObject());
    counter->SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(counter, kCoinPopScale, GameUIController::kCoinPopUpSeconds)
        .SetUpdate(true)
        .OnComplete([counter] {
            engine::Tweens::Scale(counter, 1.0f, GameUIController::kCoinPopDownSeconds).SetUpdate(true);
        });
    // The count runs in floats and each step is rounded to a whole coin: going from 900 to 500, a
    // value of 700.6 reads 701.
    engine::Tweens::Value(static_cast<float>(from), static_cast<float>(to), kCoinCountSeconds,
                          [text](float v) { text->text = std::to_string(std::lround(v)); })
        .SetTarget(text)
        .SetUpdate(true);
}

void Shop::CollectCoin(int value) {
    GameData* saved = Saved();
    const int from = saved ? saved->Coin : 0;
    // The total is worked out on a scratch GameData, so AddCoin decides it and the saved balance
    // stays as it was until the game screen's counter has been given both ends of the count.
    GameData after;
    after.Coin = from;
    after.AddCoin(value);
    if (GameUIController::Instance) {
        GameUIController::Instance->UpdateCoin(from, after.Coin, kCoinCountSeconds, nullptr);
    }
    if (saved) {
        saved->Coin = after.Coin;
        DataController::Instance->SaveData();
    }
    // The panel's own balance follows too: the game screen's counter may be under the panel.
    CountBalance(from, after.Coin);
    // Comes after the new balance is stored, because a card compares its price with the saved
    // coins: at a price of 500 the purchase button stops taking input once 900 coins drop to 400.
    Refresh();
    if (GameUIController::Instance) {
        GameUIController::Instance->UpdateShopNoti();
    }
}

void Shop::OnNotEnoughCoin() {
    engine::Log::Error("Not enough coin");
}

void Shop::OnNewAsset() {
    if (eConfetti) {
        eConfetti->Play();
    }
    // The display figure cheers for it.
    if (engine::SkeletonPlayer* figure =
            manequine ? HeldWeapon::PlayerAbove(*manequine->gameObject()) : nullptr;
        figure && figure->state()) {
        // One win, then idle queued behind it on the same track, so the figure returns to its
        // loop.
        figure->state()->SetAnimation(0, "win", false);
        figure->state()->AddAnimation(0, "idle", true, 0);
    }
}

void Shop::UpdateManequine() {
    if (!manequine) {
        return;
    }
    auto* outfit = manequine->GetComponent<HeroOutfit>();
    if (!outfit) {
        engine::Log::Error("Shop on '{0}': the display figure's outfit has no HeroOutfit (field 'manequine')",
                           gameObject()->name());
        return;
    }
    const GameData* saved = Saved();
    const ShopItem* skin = CurrentSkinItem.get();
    const ShopItem* weapon = CurrentWeaponItem.get();
    // A current card wins over the saved choice, even for an item still locked, since OnSelect
    // makes a locked card current without equipping it. With SkinID 2 saved, selecting locked skin
    // 5 shows 5 here while the save keeps 2. Without a card the saved ID is used, and without a
    // save 0.
    outfit->Wear(skin && skin->Data() ? skin->Data()->ID
                 : saved              ? saved->SkinID
                                      : 0,
                 weapon && weapon->Data() ? weapon->Data()->ID
                 : saved                  ? saved->WeaponID
                                          : 0);
}

void Shop::OnCoinPackPurchase(int) {}

int Shop::CoinsOf(CoinPackID pack) {
    switch (pack) {
    case CoinPackID::smallpouch:
        return 400;
    case CoinPackID::mediumpouch:
        return 900;
    case CoinPackID::bigpouch:
        return 1400;
    case CoinPackID::hugepouch:
        return 2000;
    }
    return 0;
}

// The bound method casts a plain int to CoinPackID without a range check, so a value such as 7 can
// arrive here; CoinsOf turns it into 0 and no coins are added.
void Shop::OnCoinPackPurchaseSuccessful(CoinPackID pack) {
    if (const int coins = CoinsOf(pack); coins > 0) {
        CollectCoin(coins);
    }
}

void Shop::SuspendLevelInput() {
    suspended_.clear();
    auto& world = engine::World::Current();
    // Just the components found enabled are noted, so one that the level had switched off itself
    // stays off when the panel closes.
    auto suspend = [this](engine::Behaviour* input) {
        if (input->enabled()) {
            input->SetEnabled(false);
            suspended_.emplace_back(input);
        }
    };
    for (auto* line : world.FindObjectsOfType<DrawPhysicsLineBase>())
        suspend(line);
    for (auto* cutter : world.FindObjectsOfType<LinecastCutterBase>())
        suspend(cutter);
}

void Shop::ResumeLevelInput() {
    // An entry whose object went away with its level is skipped. Emptying the list afterwards
    // makes a second call do nothing, as when OnDisable follows Hide.
    for (const auto& input : suspended_) {
        if (input)
            input->SetEnabled(true);
    }
    suspended_.clear();
}

} // namespace game
