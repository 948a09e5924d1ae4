/*
 * Indexes the shop items by ID and moves their unlock progress forward, in the items and in the
 * saved data. The item lists own the items; the two maps and ListItemsToUnlock hold bare pointers
 * into them, which Index rebuilds. Progress changes run through UpdateItemUC, which keeps the item
 * and the saved list in step. DataController calls in here while loading and is called back to
 * save, so each side looks the other up through its Instance.
 */
#include "game/core/AssetController.h"

#include "game/core/DataController.h"

#include <algorithm>

namespace game {

void AssetController::Reflect(engine::FieldVisitor& v) {
    v.Field("ListSkinSprites", ListSkinSprites);
    v.Field("ListHeadsetSprites", ListHeadsetSprites);
    v.Field("ListDecoSprites", ListDecoSprites);
    v.Field("ListSkinItemData", ListSkinItemData);
    v.Field("ListWeaponItemData", ListWeaponItemData);
}

void AssetController::Awake() {
    Instance.Register(this);
    Index();
}

void AssetController::OnDestroy() {
    Instance.Release(this);
}

// Must run after every change to the item lists: adding or erasing moves elements of a vector,
// which leaves the old pointers dangling.
void AssetController::Index() {
    ListItemsToUnlock.clear();
    SkinItems.clear();
    WeaponItems.clear();
    for (auto& item : ListSkinItemData) {
        // Items with a level limit of 0 are left out of the unlock list but can still be found by
        // ID.
        if (item.LevelLimit != 0)
            ListItemsToUnlock.push_back(&item);
        // When two items share an ID, emplace keeps the first and ignores the later one.
        SkinItems.emplace(item.ID, &item);
    }
    for (auto& item : ListWeaponItemData) {
        if (item.LevelLimit != 0)
            ListItemsToUnlock.push_back(&item);
        WeaponItems.emplace(item.ID, &item);
    }
}

// Progress never goes down here. With 3 saved, a current of 2 is refused, while 3 or more is
// accepted. Equal values have to pass, because LoadData sends the saved numbers back through this
// method to fill the items.
void AssetController::UpdateItemUC(std::map<int, ShopItemData*>& items, std::vector<int>& saved, int id,
                                   int current, bool save) {
    // The saved list has one entry per catalogue ID; an ID outside it changes nothing.
    if (id < 0 || id >= static_cast<int>(saved.size()) || current < saved[static_cast<size_t>(id)]) {
        return;
    }
    auto it = items.find(id);
    if (it == items.end()) {
        return;
    }
    it->second->SetUCCurrent(current);
    // Without save only the item in memory changes, which keeps loading from writing to the store.
    if (save) {
        saved[static_cast<size_t>(id)] = current;
        DataController::Instance->SaveData();
    }
}

void AssetController::UpdateSkinItemUC(int id, int current, bool saveData) {
    if (DataController* data = DataController::Instance) {
        UpdateItemUC(SkinItems, data->Data.SkinUnlockProgress, id, current, saveData);
    }
}

void AssetController::UpdateWeaponItemUC(int id, int current, bool saveData) {
    if (DataController* data = DataController::Instance) {
        UpdateItemUC(WeaponItems, data->Data.WeaponUnlockProgress, id, current, saveData);
    }
}

// Adds the ID only when the item exists and is already unlocked, so the progress has to be
// complete before the claim. The list changes in memory; writing it is left to a later SaveData.
void AssetController::ClaimSkinID(int id) {
    auto it = SkinItems.find(id);
    if (it != SkinItems.end() && it->second->IsUnlocked() && DataController::Instance) {
        DataController::Instance->Data.SkinIDs.push_back(id);
    }
}

void AssetController::ClaimWeaponID(int id) {
    auto it = WeaponItems.find(id);
    if (it != WeaponItems.end() && it->second->IsUnlocked() && DataController::Instance) {
        DataController::Instance->Data.WeaponIDs.push_back(id);
    }
}

// Fills the progress up to the item's own total and then equips the skin. SkinIDs is not touched
// here, as that belongs to ClaimSkinID.
void AssetController::UnlockSkin(int id) {
    auto it = SkinItems.find(id);
    if (it == SkinItems.end() || !DataController::Instance) {
        return;
    }
    UpdateSkinItemUC(id, it->second->UCTotal, true);
    DataController::Instance->Data.SkinID = id;
}

void AssetController::UnlockWeapon(int id) {
    auto it = WeaponItems.find(id);
    if (it == WeaponItems.end() || !DataController::Instance) {
        return;
    }
    UpdateWeaponItemUC(id, it->second->UCTotal, true);
    DataController::Instance->Data.WeaponID = id;
}

void AssetController::UnlockItem(const ShopItemData& item) {
    if (item.Type == ItemType::Weapon) {
        UnlockWeapon(item.ID);
    } else if (item.Type == ItemType::Skin) {
        UnlockSkin(item.ID);
    }
}

int AssetController::ShopItemComparer(const ShopItemData& x, const ShopItemData& y) {
    if (x.IsUnlocked())
        return -1;
    if (y.IsUnlocked())
        return 1;
    if (x.LevelLimit < y.LevelLimit)
        return -1;
    if (x.UCTotal < y.UCTotal)
        return -1;
    return 1;
}

namespace {
void AddItem(std::vector<ShopItemData>& items, std::vector<engine::Asset<engine::Sprite>>& sprites,
             ItemType type) {
    ShopItemData item;
    // Taken before the push, so the ID equals the new item's index: with four items in the list
    // the new one gets 4.
    item.ID = static_cast<int>(items.size());
    // The last sprite serves again as a placeholder, or an empty asset when there is none, so that
    // both lists grow by one.
    engine::Asset<engine::Sprite> last = sprites.empty() ? engine::Asset<engine::Sprite>() : sprites.back();
    item.AvatarSprite = last;
    item.UCTotal = 1;
    item.Type = type;
    items.push_back(item);
    sprites.push_back(last);
}

template <class T> void RemoveAt(std::vector<T>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) {
        list.erase(list.begin() + index);
    }
}
} // namespace

void AssetController::AddSkin() {
    AddItem(ListSkinItemData, ListSkinSprites, ItemType::Skin);
    Index();
}

// Weapon sprites live in ListHeadsetSprites, whose length DataController also takes as the number
// of weapons.
void AssetController::AddWeapon() {
    AddItem(ListWeaponItemData, ListHeadsetSprites, ItemType::Weapon);
    Index();
}

// Item and sprite go at the same index to keep the two lists parallel. An index outside a list
// leaves that list as it is.
void AssetController::RemoveSkin(int index) {
    RemoveAt(ListSkinItemData, index);
    RemoveAt(ListSkinSprites, index);
    Index();
}

void AssetController::RemoveWeapon(int index) {
    RemoveAt(ListWeaponItemData, index);
    RemoveAt(ListHeadsetSprites, index);
    Index();
}

} // namespace game
