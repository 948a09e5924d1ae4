#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include "game/core/ItemType.h"
#include "game/core/UnlockConditions.h"

#include <string>

namespace game {

// One unlockable skin or weapon of the catalogue, authored in scene data.
struct ShopItemData {
    int ID = 0;
    ItemType Type = ItemType::Skin;
    engine::Asset<engine::Sprite> AvatarSpriteLock;
    engine::Asset<engine::Sprite> AvatarSprite;
    engine::Asset<engine::Material> MainMaterial;
    engine::Asset<engine::Material> PartMaterial;
    UnlockConditions UnlockBy = UnlockConditions::Coin;
    int ValueInCoin = 0;
    int LevelLimit = 0;
    float AttackRange = 0;
    int UCTotal = 1;
    std::string UCDesc;

    // Progress: the saved level index for Level items, otherwise the counter.
    int UCCurrent() const;
    // Sets the counter whatever the condition (a Level item keeps reporting the level index).
    void SetUCCurrent(int value) { ucCurrent = value; }
    int ucCurrentCounter() const { return ucCurrent; }
    bool IsUnlocked() const;
    // Coins to finish the unlock: the per-unit price times the missing units, or UCTotal without one.
    int CoinPrice() const;

    void Reflect(engine::FieldVisitor& v);

private:
    int ucCurrent = 0;
};

} // namespace game
