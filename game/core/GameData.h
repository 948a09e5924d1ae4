#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <vector>

namespace game {

// The saved progress record. Members are stored in this order; an absent member reads as the
// default of its type (0 or an empty list), which is what these initialisers are.
struct GameData {
    int ChestKey = 0;
    int Coin = 0;
    int BestScore = 0;
    int LevelCycleCount = 0;
    int LevelIndex = 0;
    std::vector<int> Levels;
    int SkinID = 0;
    int WeaponID = 0;
    int LastUnlockItemByLevel = 0;
    std::vector<int> SkinIDs;
    std::vector<int> SkinUnlockProgress;
    std::vector<int> WeaponIDs;
    std::vector<int> WeaponUnlockProgress;
    std::vector<int> DecoItemInUseIDs;
    std::vector<std::string> DecoItemIDs;
    std::vector<int> ListLevelSpecialPlayed;

    // Adds (or, negative, takes) coins, stopping at the ends of int instead of wrapping around.
    void AddCoin(int amount);

    // The record a first launch gets, sized to the item catalogue.
    static GameData Fresh(int skinCount, int weaponCount);

    void Reflect(engine::FieldVisitor& v);
};

} // namespace game
