#pragma once

#include "engine/core/EnumInfo.h"

namespace game {

// The coin packs a store purchase can grant (Shop::OnCoinPackPurchaseSuccessful).
enum class CoinPackID { smallpouch = 0, mediumpouch = 1, bigpouch = 2, hugepouch = 3 };

inline const engine::EnumInfo& EnumNames(CoinPackID) {
    static const engine::EnumInfo info{
        {{"smallpouch", 0}, {"mediumpouch", 1}, {"bigpouch", 2}, {"hugepouch", 3}}};
    return info;
}

} // namespace game
