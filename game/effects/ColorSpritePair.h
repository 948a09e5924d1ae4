#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace game {

// A look of the plane background: the background sprite and the plane's colour.
struct ColorSpritePair {
    engine::Asset<engine::Sprite> Sprite;
    engine::Color PlaneColor = engine::Color::White();

    void Reflect(engine::FieldVisitor& v) {
        v.Field("Sprite", Sprite);
        v.Field("PlaneColor", PlaneColor);
    }
};

} // namespace game
