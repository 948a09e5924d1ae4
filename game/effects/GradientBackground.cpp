/*
 * Picks a random colour pair and copies its halves to the camera and the skyline sprite, skipping
 * whichever is not set.
 */
#include "game/effects/GradientBackground.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GradientBackground::Reflect(engine::FieldVisitor& v) {
    v.Field("colorPairs", colorPairs);
    v.Field("bgCamera", bgCamera);
    v.Field("skyline", skyline);
    v.Method("ChangeColor", [this] { ChangeColor(); });
}

void GradientBackground::Awake() {
    Instance.Register(this);
}

void GradientBackground::OnDestroy() {
    Instance.Release(this);
}

void GradientBackground::OnEnable() {
    // Switching the object off and on again keeps the sky already drawn.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        ChangeColor();
    }
}

void GradientBackground::ChangeColor() {
    if (colorPairs.empty()) {
        return;
    }
    // Earlier draws are not remembered, so calling again may pick the same pair.
    const ColorPair& pair = colorPairs[engine::Random::Range(0, static_cast<int>(colorPairs.size()))];
    if (bgCamera) {
        bgCamera->backgroundColor = pair.CameraColor;
    }
    if (skyline) {
        skyline->color = pair.SkylineColor;
    }
}

} // namespace game
