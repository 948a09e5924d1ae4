/*
 * Draws a batch of triangles as plain SDL rectangle fills when every six indices form an upright
 * quad of one colour. FillUprightRects first has UprightRect check and convert all groups and only
 * then touches the renderer, so false means nothing was drawn and the caller can still draw the
 * batch another way.
 */
#include "render/RectFill.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

// The quad at vertices[b..b+3] as a rectangle, or false.
bool UprightRect(std::span<const Vertex> vertices, std::span<const int> group, SDL_FRect& out) {
    const int b = group[0];
    // Only this index order is accepted; the same quad split along its other diagonal is refused.
    const int expected[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    for (int k = 0; k < 6; ++k) {
        if (group[k] != expected[k]) {
            return false;
        }
    }
    if (b < 0 || static_cast<size_t>(b) + 4 > vertices.size()) {
        return false;
    }
    const Vertex* q = vertices.data() + b;
    const bool sameColor = q[1].color == q[0].color && q[2].color == q[0].color && q[3].color == q[0].color;
    // Corners must run top-left, top-right, bottom-right, bottom-left with y down. The strict
    // comparisons refuse empty and mirrored quads. The test is exact, so a slightly turned quad
    // fails.
    const bool upright = q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
                         q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                         q[0].position.x < q[1].position.x && q[0].position.y < q[3].position.y;
    if (!sameColor || !upright) {
        return false;
    }
    // Corners (10,10) and (30,20) give x 10, y 10, width 20 and height 10.
    out = {q[0].position.x, q[0].position.y, q[2].position.x - q[0].position.x,
           q[2].position.y - q[0].position.y};
    return true;
}

} // namespace

bool FillUprightRects(SDL_Renderer* renderer, std::span<const Vertex> vertices,
                      std::span<const int> indices) {
    if (indices.empty() || indices.size() % 6 != 0) {
        return false;
    }
    std::vector<SDL_FRect> rects(indices.size() / 6);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!UprightRect(vertices, indices.subspan(i * 6, 6), rects[i])) {
            return false;
        }
    }
    // The fill replaces what is in the target and ignores the vertices' alpha. The renderer's
    // blend mode and draw colour stay changed afterwards.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (size_t i = 0; i < rects.size(); ++i) {
        const glm::u8vec4 c = vertices[static_cast<size_t>(indices[i * 6])].color;
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRectF(renderer, &rects[i]);
    }
    return true;
}

} // namespace engine
