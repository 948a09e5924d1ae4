/*
 * Changes the coin balance within the range of int, builds the progress of a new player and names
 * the saved fields for a visitor.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <limits>

namespace game {

void GameData::AddCoin(int amount) {
    // Added in a wider type so that the sum cannot overflow: 2147483647 plus 5 stays at
    // 2147483647. The balance may drop below zero, as 3 minus 5 gives -2.
    long long sum = static_cast<long long>(Coin) + amount;
    Coin = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

GameData GameData::Fresh(int skinCount, int weaponCount) {
    GameData d;
    d.SkinIDs = {0};
    d.Levels = {1};
    d.LastUnlockItemByLevel = -1;
    // A negative count becomes 0 first, because the cast would turn it into a huge size.
    d.SkinUnlockProgress.assign(static_cast<size_t>(std::max(0, skinCount)), 0);
    d.WeaponUnlockProgress.assign(static_cast<size_t>(std::max(0, weaponCount)), 0);
    return d;
}

// A field added to GameData needs a line here before a visitor can see it.
void GameData::Reflect(engine::FieldVisitor& v) {
    v.Field("ChestKey", ChestKey);
    v.Field("Coin", Coin);
    v.Field("BestScore", BestScore);
    v.Field("LevelCycleCount", LevelCycleCount);
    v.Field("LevelIndex", LevelIndex);
    v.Field("Levels", Levels);
    v.Field("SkinID", SkinID);
    v.Field("WeaponID", WeaponID);
    v.Field("LastUnlockItemByLevel", LastUnlockItemByLevel);
    v.Field("SkinIDs", SkinIDs);
    v.Field("SkinUnlockProgress", SkinUnlockProgress);
    v.Field("WeaponIDs", WeaponIDs);
    v.Field("WeaponUnlockProgress", WeaponUnlockProgress);
    v.Field("DecoItemInUseIDs", DecoItemInUseIDs);
    v.Field("DecoItemIDs", DecoItemIDs);
    v.Field("ListLevelSpecialPlayed", ListLevelSpecialPlayed);
}

} // namespace game
