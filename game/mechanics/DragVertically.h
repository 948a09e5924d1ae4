#pragma once

#include "game/mechanics/DragAlongAxis.h"

namespace game {

// Dragging along y, optionally within posY_Min..posY_Max; nothing once the level is over or won.
class DragVertically : public DragAlongAxis {
public:
    float posY_Max = 0.0f;
    float posY_Min = 0.0f;

    DragVertically() : DragAlongAxis(1) {}
    void Reflect(engine::FieldVisitor& v) override;

protected:
    bool DownIgnored() const override;
    bool DragIgnored() const override { return DownIgnored(); }
    float Min() const override { return posY_Min; }
    float Max() const override { return posY_Max; }
};

} // namespace game
