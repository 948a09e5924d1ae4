#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace game {

// A sky of the gradient background: the camera's background colour and the skyline's tint.
struct ColorPair {
    engine::Color CameraColor = engine::Color::White();
    engine::Color SkylineColor = engine::Color::White();

    void Reflect(engine::FieldVisitor& v) {
        v.Field("CameraColor", CameraColor);
        v.Field("SkylineColor", SkylineColor);
    }
};

} // namespace game
