/*
 * Applies a randomly drawn colour and sprite pair to a plane and a background image. ChangeColor
 * does the work, called by the first enable or by name through Reflect.
 */
#include "game/effects/PlaneBackground.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void PlaneBackground::Reflect(engine::FieldVisitor& v) {
    v.Field("colorSpritePairs", colorSpritePairs);
    v.Field("planeMesh", planeMesh);
    v.Field("background", background);
    v.Field("autoStart", autoStart);
    v.Method("ChangeColor", [this] { ChangeColor(); });
}

void PlaneBackground::Awake() {
    Instance.Register(this);
}

void PlaneBackground::OnDestroy() {
    Instance.Release(this);
}

void PlaneBackground::OnEnable() {
    if (!enabledOnce_) {
        // Set before autoStart is read, so turning autoStart on after the first enable draws
        // nothing.
        enabledOnce_ = true;
        if (autoStart) {
            ChangeColor();
        }
    }
}

void PlaneBackground::ChangeColor() {
    if (colorSpritePairs.empty()) {
        return;
    }
    // The upper bound must be exclusive for the index to stay valid: 3 pairs give 0, 1 or 2.
    const ColorSpritePair& pair =
        colorSpritePairs[engine::Random::Range(0, static_cast<int>(colorSpritePairs.size()))];
    if (planeMesh) {
        planeMesh->material()->SetColor(engine::Material::kColor, pair.PlaneColor);
    }
    if (background) {
        background->sprite = pair.Sprite;
    }
}

} // namespace game
