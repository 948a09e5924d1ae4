#pragma once

#include "engine/core/EnumInfo.h"

namespace engine {

// Where content sits in a rectangle: row (upper, middle, lower) by column (left, centre, right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
const EnumInfo& EnumNames(TextAnchor);

// Column 0..2 (left to right) and row 0..2 (upper to lower) of an anchor.
inline int AnchorColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
inline int AnchorRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace engine
