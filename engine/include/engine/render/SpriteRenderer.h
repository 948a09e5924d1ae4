#pragma once

#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"

#include <glm/vec2.hpp>

namespace engine {

// How a sprite fills its drawn size.
enum class SpriteDrawMode {
    Simple, // the sprite at its own size
    Sliced, // 9-slice: corners keep their size, edges and centre stretch to `size`
    Tiled,  // the sprite repeated at its own size over `size` from the bottom-left, the last row
            // and column cut
};
const EnumInfo& EnumNames(SpriteDrawMode);

// Draws a sprite in the object's xy plane around its pivot, tinted by color (times the
// material's "_Color"); the sprite's own texture replaces the material's "_MainTex".
class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in world units for Sliced and Tiled.
    glm::vec2 size{1.0f, 1.0f};

    void Reflect(FieldVisitor& v) override;
    Bounds bounds() const override;
    void Draw(const DrawContext& context, DrawList& list) override;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite.Set(std::move(s)); }

private:
    // Local-space geometry: each corner with its uv (image top-left at 0, 0).
    struct Corner {
        glm::vec3 position;
        glm::vec2 uv;
    };
    glm::vec2 DrawnSize() const;
    glm::vec3 Flipped(glm::vec3 p) const;
    void DrawSimple(const DrawContext& context, const Sprite& s, glm::u8vec4 tint, const DrawState& state,
                    DrawList& list);
    void BuildSliced(const Sprite& s);
    void BuildTiled(const Sprite& s);
    void AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi);

    std::vector<Corner> corners_;
    std::vector<uint32_t> indices_;
    std::vector<glm::vec3> local_;
    std::vector<Vertex> vertices_;
};

} // namespace engine
