#pragma once

#include "engine/app/DesignSpace.h"
#include "engine/core/Color.h"
#include "engine/render/IntRect.h"
#include "engine/render/SortKey.h"
#include "engine/render/Vertex.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class DrawList;
class GlyphAtlas;
class RenderDevice;

// What a canvas hands each graphic while drawing: where triangles go and how screen pixels map to
// target pixels. The canvas sets alpha (the product of the canvas groups above the element) and
// clip (the intersection of the rect masks above it) per element.
struct UiDrawContext {
    RenderDevice* device = nullptr; // textures of sprites; null: nothing textured is drawn
    DrawList* list = nullptr;
    GlyphAtlas* glyphs = nullptr;               // null: text is not drawn
    glm::vec2 screenSize = DesignSpace::size(); // screen pixels (origin bottom-left, y up)
    glm::vec2 targetSize = DesignSpace::size(); // target pixels (origin top-left, y down)
    SortKey key;
    float alpha = 1.0f;
    std::optional<IntRect> clip;

    glm::vec2 ToTarget(const glm::vec3& screen) const {
        return {screen.x * targetSize.x / screenSize.x,
                (screenSize.y - screen.y) * targetSize.y / screenSize.y};
    }
    glm::u8vec4 Bytes(const Color& c) const { return Vertex::ColorBytes({c.r, c.g, c.b, c.a * alpha}); }
};

} // namespace engine
