/*
 * Lists the ways an item can be unlocked and pairs each value with its name; a new condition must
 * go into both lists.
 */
#pragma once

#include "engine/core/EnumInfo.h"

namespace game {

enum class UnlockConditions { Coin = 0, VideoReward = 1, Level = 2, DailyLogin = 3, Key = 4, ComingSoon = 5 };

inline const engine::EnumInfo& EnumNames(UnlockConditions) {
    static const engine::EnumInfo info{
        {{"Coin", 0}, {"VideoReward", 1}, {"Level", 2}, {"DailyLogin", 3}, {"Key", 4}, {"ComingSoon", 5}}};
    return info;
}

} // namespace game
