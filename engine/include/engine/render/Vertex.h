#pragma once

#include "engine/core/Color.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One corner of a drawn triangle.
struct Vertex {
    glm::vec2 position{0.0f}; // target pixels: origin at the top-left, y grows downwards
    glm::u8vec4 color{255};   // r, g, b, a in 0..255; multiplies the texture colour
    glm::vec2 uv{0.0f};       // texture coordinate: (0, 0) is the image's top-left, (1, 1) its bottom-right

    // A colour with components in 0..1 (clamped) as bytes, rounded to nearest.
    static glm::u8vec4 ColorBytes(const Color& color);
};

} // namespace engine
