/*
 * Cuts a box out of an axis-aligned quad and appends the remainder as up to four quads that do not
 * overlap. Corner 0 must be the lowest in x and y, and corner 2 the opposite one.
 */
#include "render/CoverCrop.h"

#include <glm/common.hpp>

namespace engine {
namespace {

// The quad's part [lo, hi), its uv interpolated between the quad's corners.
void AppendPart(const Vertex quad[4], glm::vec2 lo, glm::vec2 hi, std::vector<Vertex>& out) {
    const glm::vec2 origin = quad[0].position;
    const glm::vec2 extent = quad[2].position - origin;
    const glm::vec2 uvOrigin = quad[0].uv;
    const glm::vec2 uvExtent = quad[2].uv - uvOrigin;
    const auto at = [&](float x, float y) {
        const glm::vec2 p(x, y);
        // Corner 0's colour is used throughout, so the quad is expected to have one colour.
        return Vertex{p, quad[0].color, uvOrigin + (p - origin) / extent * uvExtent};
    };
    out.push_back(at(lo.x, lo.y));
    out.push_back(at(hi.x, lo.y));
    out.push_back(at(hi.x, hi.y));
    out.push_back(at(lo.x, hi.y));
}

} // namespace

int QuadOutsideBox(const Vertex quad[4], glm::vec2 lo, glm::vec2 hi, std::vector<Vertex>& out) {
    const glm::vec2 qlo = quad[0].position;
    const glm::vec2 qhi = quad[2].position;
    // Clamping handles boxes that reach outside: for a quad (0, 0) to (10, 10), box (2, 3) to (6,
    // 12) ends at y 10, leaving three parts and none above.
    lo = glm::clamp(lo, qlo, qhi);
    hi = glm::clamp(hi, qlo, qhi);
    const size_t before = out.size();
    if (lo.y > qlo.y) {
        AppendPart(quad, qlo, {qhi.x, lo.y}, out);
    }
    if (lo.x > qlo.x && hi.y > lo.y) {
        AppendPart(quad, {qlo.x, lo.y}, {lo.x, hi.y}, out);
    }
    if (hi.x < qhi.x && hi.y > lo.y) {
        AppendPart(quad, {hi.x, lo.y}, {qhi.x, hi.y}, out);
    }
    if (hi.y < qhi.y) {
        AppendPart(quad, {qlo.x, hi.y}, qhi, out);
    }
    return static_cast<int>((out.size() - before) / 4);
}

} // namespace engine
