#pragma once

#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// A mesh that is one flat quad of one colour whose uv follows its sides: what a plane scrolled
// through its material's texture offset usually is.
struct MeshQuad {
    std::array<glm::vec2, 4> corners; // in the mesh's vertex order
    glm::vec2 uvMin;                  // at corners[0]
    glm::vec2 uvMax;                  // at corners[2]
    glm::u8vec4 color;
};

// The mesh as such a quad, or nothing: four vertices drawn as two triangles that meet on a
// diagonal, a parallelogram (so the quad's bilinear split is exact), one colour, and uv
// corners (uvMin.x, uvMin.y), (uvMax.x, uvMin.y), (uvMax.x, uvMax.y), (uvMin.x, uvMax.y) in
// vertex order. DrawList::AddMesh draws it as a repeating quad, whose pieces are rectangles
// the software renderer copies, where the triangle split would leave it slanted triangles.
std::optional<MeshQuad> AsMeshQuad(std::span<const Vertex> vertices, std::span<const uint32_t> indices);

} // namespace engine
