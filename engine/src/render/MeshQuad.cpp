#include "render/MeshQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Float noise of a transformed quad's corners, in target pixels.
constexpr float kCornerSlack = 1e-2f;

// The relabellings of a quad's corners that keep u along the first side: as given, mirrored
// left to right, mirrored top to bottom, turned half round.
constexpr std::array<std::array<int, 4>, 4> kSameAxes{
    {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1}}};

bool Near(glm::vec2 a, glm::vec2 b, float slack) {
    return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack;
}

// Two triangles over the four vertices that share the diagonal 0-2 or 1-3, in any winding.
bool TwoTrianglesOfQuad(std::span<const uint32_t> indices) {
    std::array<int, 4> uses{};
    for (uint32_t i : indices) {
        if (i > 3) {
            return false;
        }
        ++uses[i];
    }
    const bool diagonal02 = uses[0] == 2 && uses[2] == 2 && uses[1] == 1 && uses[3] == 1;
    const bool diagonal13 = uses[1] == 2 && uses[3] == 2 && uses[0] == 1 && uses[2] == 1;
    const bool distinct = indices[0] != indices[1] && indices[1] != indices[2] && indices[0] != indices[2] &&
                          indices[3] != indices[4] && indices[4] != indices[5] && indices[3] != indices[5];
    return distinct && (diagonal02 || diagonal13);
}

} // namespace

std::optional<MeshQuad> AsMeshQuad(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    if (vertices.size() != 4 || indices.size() != 6 || !TwoTrianglesOfQuad(indices)) {
        return std::nullopt;
    }
    const auto sameColor = [&](const Vertex& v) { return v.color == vertices[0].color; };
    if (!std::all_of(vertices.begin(), vertices.end(), sameColor)) {
        return std::nullopt;
    }
    const glm::vec2 uvMin = vertices[0].uv;
    const glm::vec2 uvMax = vertices[2].uv;
    const bool uvFollowsSides = vertices[1].uv == glm::vec2(uvMax.x, uvMin.y) &&
                                vertices[3].uv == glm::vec2(uvMin.x, uvMax.y) && uvMin.x != uvMax.x &&
                                uvMin.y != uvMax.y;
    const glm::vec2 p0 = vertices[0].position;
    const glm::vec2 p1 = vertices[1].position;
    const glm::vec2 p2 = vertices[2].position;
    const glm::vec2 p3 = vertices[3].position;
    if (!uvFollowsSides || !Near(p0 + p2, p1 + p3, kCornerSlack)) {
        return std::nullopt;
    }
    // Starting from the corner nearest the top-left, an upright quad's pieces reach SDL in the
    // order its software renderer copies as rectangles.
    const std::array<int, 4>* best = &kSameAxes[0];
    for (const std::array<int, 4>& order : kSameAxes) {
        const glm::vec2 a = vertices[order[0]].position;
        const glm::vec2 b = vertices[(*best)[0]].position;
        if (a.x + a.y < b.x + b.y) {
            best = &order;
        }
    }
    const std::array<int, 4>& o = *best;
    return MeshQuad{
        {vertices[o[0]].position, vertices[o[1]].position, vertices[o[2]].position, vertices[o[3]].position},
        vertices[o[0]].uv,
        vertices[o[2]].uv,
        vertices[0].color};
}

} // namespace engine
