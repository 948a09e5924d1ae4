#pragma once

#include <glm/gtc/type_precision.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// An image in memory: rows top to bottom, 4 bytes per pixel in the order r, g, b, a.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel at (x, y); transparent black outside the image.
    glm::u8vec4 At(int x, int y) const {
        if (!Contains(x, y)) {
            return glm::u8vec4(0);
        }
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace engine
