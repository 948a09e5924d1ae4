#pragma once

#include "engine/core/Ref.h"

#include "game/core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game {

class SingleLevelController;

// Fills a window wider than the level's art with the level's own colours: each backdrop of the
// level (a sprite at least the design width wide, drawn at sortingOrder 1 or below) is continued
// to the window's edges by its outermost pixel columns (and, when it reaches the design screen's
// top or bottom, beyond them by its outermost rows: a taller window, the win zoom), and the
// scene's ground strip is made as wide as the window. Follows every resize.
class StageBackdrop : public Singleton<StageBackdrop> {
public:
    engine::Ref<engine::SpriteRenderer> ground;
    float designWidth = 5.625f; // world units across the 1080 design pixels
    float designHeight = 10.0f; // and down the 1920

    void Reflect(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    struct Extension {
        engine::Ref<engine::SpriteRenderer> backdrop;
        engine::Ref<engine::GameObject> left, right, top, bottom;
    };
    void Collect(SingleLevelController& level);
    void Fit(Extension& e, float visibleWidth, float visibleHeight, float cameraY);

    engine::Ref<SingleLevelController> level_;
    std::vector<Extension> extensions_;
    float groundWidth_ = 0; // the ground's own width from scene data
};

} // namespace game
