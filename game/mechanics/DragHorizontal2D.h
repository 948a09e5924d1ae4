/*
 * Fixes the shared drag logic to axis 0 and supplies its range from two fields, read during a drag
 * only when `isLimit` is set.
 */
#pragma once

#include "game/mechanics/DragAlongAxis.h"

namespace game {

// Dragging along x, optionally within posX_Min..posX_Max.
class DragHorizontal2D : public DragAlongAxis {
public:
    float posX_Max = 0.0f;
    float posX_Min = 0.0f;

    DragHorizontal2D() : DragAlongAxis(0) {}
    void Reflect(engine::FieldVisitor& v) override;

protected:
    float Min() const override { return posX_Min; }
    float Max() const override { return posX_Max; }
};

} // namespace game
