/*
 * Shifts a material's texture offset in proportion to a target's movement. The first enable looks
 * up the material, its texture property and the scale; Update adds each frame's movement to
 * textureOffset and writes it back. Later enables keep that state, so scrolling goes on from the
 * last offset.
 */
#include "game/effects/ScrollingMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "game/core/GlobalController.h"

namespace game {

void ScrollingMesh::Reflect(engine::FieldVisitor& v) {
    v.Field("meshRenderer", meshRenderer);
    v.Field("scrollingDirection", scrollingDirection);
    v.Field("target", target);
    v.Field("targetFollowRatio", targetFollowRatio);
}

void ScrollingMesh::OnEnable() {
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    if (!target) {
        return;
    }
    engine::MeshRenderer* renderer = meshRenderer;
    // Held through a shared pointer, so the material outlives the renderer if that is destroyed
    // first.
    meshMat = renderer ? renderer->sharedMaterial.shared() : nullptr;
    if (!meshMat) {
        engine::Log::Error("ScrollingMesh on '{0}': no mesh renderer with a material (field 'meshRenderer')",
                           name());
        return;
    }
    lastTargetPos = target->transform()->position();
    // Set only once both target and material are found, so Update never runs with an unset
    // lastTargetPos or texName.
    isFollowingTarget = true;
    texName = meshMat->GetTexturePropertyNames().front();
    const float scaleX = renderer->transform()->localScale().x;
    // A follow ratio of 0.5, scale 320, resolution width 640 and world width 10 give 0.5 * 0.5 /
    // 10 = 0.025 texture units per world unit.
    moveRatio = targetFollowRatio * (scaleX / GlobalController::ScreenResolution.x) /
                GlobalController::ScreenSize().x;
    textureOffset = meshMat->GetTextureOffset(texName);
}

void ScrollingMesh::Update() {
    if (!isFollowingTarget || !target || !meshMat) {
        return;
    }
    const glm::vec3 position = target->transform()->position();
    targetGap = position - lastTargetPos;
    moveGap = scrollingDirection == Direction::Horizontal ? glm::vec3(targetGap.x * moveRatio, 0, 0)
                                                          : glm::vec3(0, targetGap.y * moveRatio, 0);
    textureOffset += glm::vec2(moveGap.x, moveGap.y);
    // Writes the running total, so an offset set on this property by other code is overwritten at
    // the next Update.
    meshMat->SetTextureOffset(texName, textureOffset);
    lastTargetPos = position;
}

} // namespace game
