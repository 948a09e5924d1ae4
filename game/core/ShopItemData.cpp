/*
 * Works out an item's unlock progress, whether it is unlocked and what the rest costs in coins,
 * with both answers reading progress through UCCurrent.
 */
#include "game/core/ShopItemData.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"

namespace game {

int ShopItemData::UCCurrent() const {
    if (DataController::Instance && UnlockBy == UnlockConditions::Level) {
        return DataController::Instance->Data.LevelIndex;
    }
    return ucCurrent;
}

bool ShopItemData::IsUnlocked() const {
    if (GlobalController::Instance && GlobalController::Instance->ForTesting) {
        return true;
    }
    return UCCurrent() >= UCTotal;
}

// With ValueInCoin 50, UCTotal 5 and progress 2, the price is 50 * 3 = 150; with ValueInCoin 0 it
// is UCTotal itself, 5.
int ShopItemData::CoinPrice() const {
    return ValueInCoin >= 1 ? ValueInCoin * (UCTotal - UCCurrent()) : UCTotal;
}

// The progress counter is not among these fields, so it has to be set separately through
// SetUCCurrent.
void ShopItemData::Reflect(engine::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("Type", Type);
    v.Field("AvatarSpriteLock", AvatarSpriteLock);
    v.Field("AvatarSprite", AvatarSprite);
    v.Field("MainMaterial", MainMaterial);
    v.Field("PartMaterial", PartMaterial);
    v.Field("UnlockBy", UnlockBy);
    v.Field("ValueInCoin", ValueInCoin);
    v.Field("LevelLimit", LevelLimit);
    v.Field("AttackRange", AttackRange);
    v.Field("UCTotal", UCTotal);
    v.Field("UCDesc", UCDesc);
}

} // namespace game
