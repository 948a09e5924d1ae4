#include "engine/render/Vertex.h"

#include <glm/common.hpp>

namespace engine {

glm::u8vec4 Vertex::ColorBytes(const Color& color) {
    const glm::vec4 rgba(color.r, color.g, color.b, color.a);
    const glm::vec4 scaled = glm::round(glm::clamp(rgba, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f);
    return glm::u8vec4(scaled);
}

} // namespace engine
