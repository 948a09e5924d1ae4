#pragma once

#include "engine/anim/SkeletonPlayer.h"
#include "engine/app/DesignSpace.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A skeletal character in the world: plays its animations on scaled game time and draws its
// attachments in draw order. The skeleton's units (design pixels) map to world units by `scale`
// (by default one over the design space's pixels per unit, as the sprites of the same art).
class SkeletonAnimation : public Renderer {
public:
    SkeletonPlayer player;

    SkeletonAnimation() { player.scale = 1.0f / DesignSpace::pixelsPerUnit(); }
    Skeleton* skeleton() const { return player.skeleton(); }
    AnimationState* state() const { return player.state(); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(const DrawContext& context, DrawList& list) override;

private:
    glm::vec3 ToWorld(glm::vec2 skeletonPoint) const;
    std::vector<glm::vec3> world_;
    std::vector<Vertex> vertices_;
};

} // namespace engine
