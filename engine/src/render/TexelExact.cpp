/*
 * Decides whether a run of quads maps each texel onto exactly one pixel. DrawnTexelForPixel walks
 * the indices six at a time, checks their pattern and range, and only then lets QuadTexelForPixel
 * read the four vertices. The first quad that fails makes the whole run fail, and so does an empty
 * run.
 */
#include "render/TexelExact.h"

#include <cmath>

namespace engine {
namespace {

// Float noise of positions and uv scaled to texels.
constexpr float kSlack = 1e-3f;

bool Whole(float x) {
    return std::abs(x - std::round(x)) <= kSlack;
}

bool QuadTexelForPixel(const Vertex* q, glm::vec2 texels) {
    const glm::vec2 p0 = q[0].position;
    const glm::vec2 p2 = q[2].position;
    // Compared exactly, without slack: a rotated or skewed quad fails here, so corners 0 and 2 are
    // enough for the rest.
    const bool upright = q[1].position == glm::vec2(p2.x, p0.y) && q[3].position == glm::vec2(p0.x, p2.y) &&
                         q[1].uv == glm::vec2(q[2].uv.x, q[0].uv.y) &&
                         q[3].uv == glm::vec2(q[0].uv.x, q[2].uv.y);
    if (!upright) {
        return false;
    }
    const glm::vec2 t0 = q[0].uv * texels;
    const glm::vec2 span = (q[2].uv - q[0].uv) * texels;
    const glm::vec2 size = p2 - p0;
    // The size must be positive and the span must equal it, which also rejects mirroring: a span
    // of -32 texels never matches 32 pixels.
    return size.x > 0 && size.y > 0 && Whole(p0.x) && Whole(p0.y) && Whole(p2.x) && Whole(p2.y) &&
           Whole(t0.x) && Whole(t0.y) && std::abs(span.x - size.x) <= kSlack &&
           std::abs(span.y - size.y) <= kSlack;
}

} // namespace

bool DrawnTexelForPixel(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                        int textureHeight) {
    if (indices.empty() || indices.size() % 6 != 0) {
        return false;
    }
    const glm::vec2 texels(static_cast<float>(textureWidth), static_cast<float>(textureHeight));
    for (size_t i = 0; i < indices.size(); i += 6) {
        const int b = indices[i];
        const int expected[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        for (int k = 0; k < 6; ++k) {
            if (indices[i + k] != expected[k]) {
                return false;
            }
        }
        if (b < 0 || static_cast<size_t>(b) + 4 > vertices.size() ||
            !QuadTexelForPixel(vertices.data() + b, texels)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
