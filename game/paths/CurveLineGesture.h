#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class CurveLineDrawer;

// Drives a CurveLineDrawer from the primary pointer, for levels and scenes that draw curves with
// the finger: a press starts a new line at the finger's point on the drawing plane, every frame
// the pointer is held calls UpdateDraw, and the release finishes the line.
class CurveLineGesture : public engine::Behaviour {
public:
    engine::Ref<CurveLineDrawer> drawer;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

private:
    bool held_ = false;
};

} // namespace game
