#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include "game/core/InstanceSlot.h"
#include "game/effects/ColorPair.h"

#include <vector>

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

namespace game {

// A sky drawn at random from colour pairs when first enabled: the camera's background colour and
// the skyline sprite's tint. With no pairs both stay as they are.
class GradientBackground : public engine::Behaviour {
public:
    static inline InstanceSlot<GradientBackground> Instance;

    std::vector<ColorPair> colorPairs;
    engine::Ref<engine::Camera> bgCamera;
    engine::Ref<engine::SpriteRenderer> skyline;

    // Draws a pair uniformly at random and applies it.
    void ChangeColor();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
