#pragma once

#include "engine/render/Mesh.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace game {

// The mesh a sprite is cut as: the quad it is drawn on, in the object's local space.
class SpriteMeshConstructor {
public:
    static constexpr const char* kNullSpriteError = "Cannot cut from null sprite!";

    // Four vertices from the sprite's bounds (top-left, top-right, bottom-right, bottom-left),
    // triangles (0, 1, 2) and (0, 2, 3). Texture coordinates cover the sprite's part of its image
    // (the whole image for a sprite of its own file: (0, 1), (1, 1), (1, 0), (0, 0)), and the
    // renderer's flips mirror the quad as they mirror the drawn sprite. Throws std::runtime_error
    // when the renderer has no sprite.
    static engine::Mesh ConstructFromRendererBounds(const engine::SpriteRenderer& renderer);
};

} // namespace game
