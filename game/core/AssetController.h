#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/InstanceSlot.h"
#include "game/core/ShopItemData.h"

#include <map>
#include <vector>

namespace game {

// The catalogue of skins and weapons and the only writer of their unlock progress.
class AssetController : public engine::Behaviour {
public:
    static inline InstanceSlot<AssetController> Instance;

    std::vector<engine::Asset<engine::Sprite>> ListSkinSprites;
    std::vector<engine::Asset<engine::Sprite>> ListHeadsetSprites;
    std::vector<engine::Asset<engine::Sprite>> ListDecoSprites;
    std::vector<ShopItemData> ListSkinItemData;
    std::vector<ShopItemData> ListWeaponItemData;
    std::vector<ShopItemData*> ListItemsToUnlock;
    std::map<int, ShopItemData*> WeaponItems;
    std::map<int, ShopItemData*> SkinItems;

    void UpdateSkinItemUC(int id, int current, bool saveData);
    void UpdateWeaponItemUC(int id, int current, bool saveData);
    void ClaimSkinID(int id);
    void ClaimWeaponID(int id);
    void UnlockSkin(int id);
    void UnlockWeapon(int id);
    void UnlockItem(const ShopItemData& item);
    // Catalogue order: unlocked items first, then by level limit, then by units to unlock.
    static int ShopItemComparer(const ShopItemData& x, const ShopItemData& y);

    void AddSkin();
    void AddWeapon();
    void RemoveSkin(int index);
    void RemoveWeapon(int index);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Index();
    void UpdateItemUC(std::map<int, ShopItemData*>& items, std::vector<int>& saved, int id, int current,
                      bool save);
};

} // namespace game
