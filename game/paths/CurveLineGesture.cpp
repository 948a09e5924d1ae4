/*
 * Translates press, hold and release of the primary pointer into the drawer's clear, update and
 * finish calls, in that order within a frame.
 */
#include "game/paths/CurveLineGesture.h"

#include "engine/input/Input.h"

#include "game/paths/CurveLineDrawer.h"

namespace game {

void CurveLineGesture::Reflect(engine::FieldVisitor& v) {
    v.Field("drawer", drawer);
}

void CurveLineGesture::Update() {
    CurveLineDrawer* d = drawer.get();
    if (!d)
        return;
    if (engine::Input::GetMouseButtonDown()) {
        // Clearing resets IsDrawing, which makes the next UpdateDraw begin a line at the new
        // start. If the press misses the plane, the earlier start position stays in use.
        d->ClearAll();
        if (auto start = d->PlanePoint(engine::Input::mousePosition())) {
            d->SetUp(*start + CurveLineDrawer::DrawPointOffset);
        }
        held_ = true;
    }
    if (held_ && engine::Input::GetMouseButton())
        d->UpdateDraw();
    if (held_ && engine::Input::GetMouseButtonUp()) {
        d->FinishDrawing();
        held_ = false;
    }
}

} // namespace game
