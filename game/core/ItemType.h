/*
 * Sorts items into kinds and pairs each value with its name; the two lists must agree.
 */
#pragma once

#include "engine/core/EnumInfo.h"

namespace game {

enum class ItemType { Skin = 0, Weapon = 1, Deco = 2 };

inline const engine::EnumInfo& EnumNames(ItemType) {
    static const engine::EnumInfo info{{{"Skin", 0}, {"Weapon", 1}, {"Deco", 2}}};
    return info;
}

} // namespace game
