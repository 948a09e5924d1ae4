#pragma once

#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Cutting geometry at the integer uv lines so that every piece lies inside one copy of the
// texture, with its uv moved into 0..1. Output vertices and indices are appended; indices count
// from the start of outVertices.

// Number of texture copies a uv range touches along one axis (at least 1).
double UvCellSpan(float lo, float hi);

// Tiles a triangle's uv bounding box touches.
double UvCellCount(const Vertex& a, const Vertex& b, const Vertex& c);

// Clips the triangle against the uv grid; the pieces are convex polygons drawn as fans.
void SplitTriangleAtUvGrid(const Vertex& a, const Vertex& b, const Vertex& c,
                           std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices);

// Cuts a quad (corners top-left, top-right, bottom-right, bottom-left; uvMin at the first, uvMax
// at the third) into one sub-quad per texture copy, corners interpolated bilinearly.
void TileQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::u8vec4 color,
              std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices);

// Moves a uv that lies in the copy (cellU, cellV) into 0..1, clamping rounding noise.
glm::vec2 UvInCell(glm::vec2 uv, float cellU, float cellV);

} // namespace engine
