/*
 * Builds the flat, textured quad that stands in for a sprite when it is cut, combining the
 * sprite's bounds, its texture rectangle and the renderer's flips.
 */
#include "game/cutting/SpriteMeshConstructor.h"

#include "engine/render/SpriteRenderer.h"

#include <stdexcept>

namespace game {

engine::Mesh SpriteMeshConstructor::ConstructFromRendererBounds(const engine::SpriteRenderer& renderer) {
    const engine::Sprite* sprite = renderer.sprite.get();
    if (!sprite) {
        throw std::runtime_error(kNullSpriteError);
    }
    engine::Bounds bounds = sprite->bounds();
    glm::vec3 min = bounds.center() - bounds.extents();
    glm::vec3 max = bounds.center() + bounds.extents();
    glm::vec2 flip{renderer.flipX ? -1.0f : 1.0f, renderer.flipY ? -1.0f : 1.0f};
    // Sprite uv run top-down in the image; mesh uv have v up.
    float u0 = sprite->uvMin().x;
    float u1 = sprite->uvMax().x;
    // For example, an image rectangle with v from 0.25 to 0.5 gives vTop 0.75 and vBottom 0.5.
    float vTop = 1.0f - sprite->uvMin().y;
    float vBottom = 1.0f - sprite->uvMax().y;

    engine::Mesh mesh;
    // A flip mirrors about the local origin, not the centre of the bounds: x from -1 to 3 becomes
    // 1 to -3.
    mesh.vertices = {{min.x * flip.x, max.y * flip.y, 0},
                     {max.x * flip.x, max.y * flip.y, 0},
                     {max.x * flip.x, min.y * flip.y, 0},
                     {min.x * flip.x, min.y * flip.y, 0}};
    mesh.uv = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace game
