#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include "game/effects/Direction.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace game {

// A mesh whose texture follows a target's movement, for parallax. It moves the texture offset of
// the renderer's shared material, so every renderer of that material scrolls with it. Without a
// target nothing moves.
class ScrollingMesh : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    Direction scrollingDirection = Direction::Horizontal;
    engine::Ref<engine::GameObject> target;
    float targetFollowRatio = 1;
    // Following state, set when first enabled.
    glm::vec3 lastTargetPos{0};
    bool isFollowingTarget = false;
    glm::vec3 targetGap{0};
    glm::vec3 moveGap{0};
    float moveRatio = 0;
    std::shared_ptr<engine::Material> meshMat;
    std::string texName;
    glm::vec2 textureOffset{0};

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
