/*
 * Draws an animated skeleton as a UI graphic. The player advances by unscaled time, so slowing or
 * pausing the game's time leaves it running; Draw builds the mesh, transforms and tints each
 * vertex, and submits the result with the context's clip and key.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void SkeletonGraphic::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    player.Reflect(v);
}

void SkeletonGraphic::Awake() {
    player.Initialize();
}

void SkeletonGraphic::Update() {
    player.Update(Time::unscaledDeltaTime());
}

void SkeletonGraphic::Draw(UiDrawContext& context) {
    if (!context.device || !context.list) {
        return;
    }
    const SkeletonMesh& mesh = player.BuildMesh();
    Color tint = drawColor();
    vertices_.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The player's scale applies before the transform, so it scales about the object's own
        // origin.
        glm::vec3 screen = transform()->TransformPoint(glm::vec3(mesh.positions[i] * player.scale, 0.0f));
        vertices_[i].position = context.ToTarget(screen);
        vertices_[i].uv = mesh.uvs[i];
        vertices_[i].color = context.Bytes(mesh.colors[i] * tint);
    }
    DrawState state;
    state.clip = context.clip;
    player.Submit(*context.device, *context.list, vertices_, state, context.key);
}

} // namespace engine
