#pragma once

#include "engine/core/GameObject.h"

#include "game/stage/TypePlayBase.h"

#include <vector>

namespace game {

// The picture is bigger than the screen: a drag that starts on no piece and no button slides
// `target` (the group of everything in the picture) sideways with the finger, between `minX`
// and `maxX`, to show what lies beyond the edge. A level goal: done, and `lstEnable` switched on,
// once the group has been slid as far as `revealX`.
class PanScene : public TypePlayBase {
public:
    engine::Ref<engine::GameObject> target;
    float minX = 0.0f;
    float maxX = 0.0f;
    float revealX = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> lstEnable;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    // The finger's world x, or nothing without a main camera.
    static bool PointerWorldX(float& x);
    static bool StartsOnSomething();
    void Slide(float dx);

    bool panning_ = false;
    float lastX_ = 0.0f;
    float startX_ = 0.0f;
};

} // namespace game
