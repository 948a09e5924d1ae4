#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/effects/Direction.h"

#include <glm/vec3.hpp>

namespace engine {
class RawImage;
}

namespace game {

// A user-interface image whose texture scrolls by itself, or follows a target's movement for
// parallax. It moves the raw image's uv rect, so the texture must repeat (a uv rect past 0..1
// repeats it). Driven only by its own hooks.
class ScrollingBg : public engine::Behaviour {
public:
    // Texture units per frame without a target; SetSpeedByTime sets it from interface units.
    float moveSpeed = 128;
    // The image's length along the scroll direction, interface units; read when first enabled.
    float texLength = 1280;
    // Without a target, x wraps from 1 or more to xOffset - x - 1; SetNumTextures sets it.
    float xOffset = 0;
    engine::Ref<engine::RawImage> bg;
    Direction scrollingDirection = Direction::Horizontal;
    engine::Ref<engine::GameObject> target;
    float targetFollowRatio = 1;
    // Following state.
    glm::vec3 lastTargetPos{0};
    bool isFollowingTarget = false;
    glm::vec3 targetGap{0}; // the target's movement in the last frame, world units
    glm::vec3 moveGap{0};   // the uv change it caused
    // Texture units per world unit of the target's movement.
    float moveRatio = 0;
    int NumTextures = 1;

    // `s` interface units scroll per fixed step.
    void SetSpeedByTime(float s);
    void SetNumTextures(int num);

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
