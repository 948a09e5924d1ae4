#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include "game/core/InstanceSlot.h"
#include "game/effects/ColorSpritePair.h"

#include <vector>

namespace engine {
class MeshRenderer;
class SpriteRenderer;
} // namespace engine

namespace game {

// A plane colour and background sprite drawn at random from pairs: with autoStart, when first
// enabled. The plane's colour goes to its own material ("_Color"), so other users of the shared
// material keep theirs. With no pairs the plane and the sprite stay as they are.
class PlaneBackground : public engine::Behaviour {
public:
    static inline InstanceSlot<PlaneBackground> Instance;

    std::vector<ColorSpritePair> colorSpritePairs;
    engine::Ref<engine::MeshRenderer> planeMesh;
    engine::Ref<engine::SpriteRenderer> background;
    bool autoStart = false;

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
