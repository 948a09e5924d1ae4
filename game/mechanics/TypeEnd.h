#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// What one step of an end-of-level action sequence does.
enum class TypeEnd : std::int32_t { None = 0, Move = 1, MoveAndAction = 2, ActionAnim = 3, RotateY = 4 };

inline const engine::EnumInfo& EnumNames(TypeEnd) {
    static const engine::EnumInfo info{
        {{"None", 0}, {"Move", 1}, {"MoveAndAction", 2}, {"ActionAnim", 3}, {"RotateY", 4}}};
    return info;
}

} // namespace game
