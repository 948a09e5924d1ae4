#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// Two-finger pinch scaling of targetObject, armed by a pointer-down on this object. The scale grows
// by zoomSpeed per pixel of spread, its vector length capped at maxScale, each component at least
// minScale. On a desktop the mouse wheel over this object pinches too: one wheel step spreads the
// fingers by kWheelSpread design pixels.
class ZoomToScale : public engine::Behaviour {
public:
    static constexpr float kWheelSpread = 60;

    engine::Ref<engine::GameObject> targetObject;
    float zoomSpeed = 0.01f;
    float minScale = 0.5f;
    float maxScale = 2.0f;
    engine::Ref<engine::Text> text;
    bool isNotAllowDrag = false;
    bool isGa = false;

    void Reflect(engine::FieldVisitor& v) override;
    void OnMouseDown() override;
    void Update() override;

private:
    void Pinch();
    void Spread(float pixels);
    bool PointerOver() const;
};

} // namespace game
