/*
 * Holds four integer insets, sums opposite sides per axis, and hands each side to a field visitor
 * under its own name.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// Padding inside a rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

} // namespace engine
