#include "engine/render/Vertex.h"

#include <algorithm>

namespace engine {

// Every renderer converts its colour every frame: rounded without a call into the maths library (a
// float plus a half is exact in double, so cutting it rounds halves up as std::round does). A
// component that is not a number counts as 0.
glm::u8vec4 Vertex::ColorBytes(const Color& color) {
    auto byte = [](float x) {
        return x > 0.0f ? static_cast<uint8_t>(static_cast<double>(std::min(x, 1.0f) * 255.0f) + 0.5)
                        : uint8_t{0};
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

} // namespace engine
