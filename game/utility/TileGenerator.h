#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

// Positions of tile grids centred on the origin.
class TileGenerator {
public:
    // dimension = (columns, rows). Rows run from -y to +y (outer order), columns from +x to -x.
    // The grid spans (tileSize + tileGap) x count - tileSize on each axis, split evenly between
    // its first and last tile. Empty when there are no rows or no columns.
    static std::vector<glm::vec2> GenerateSquareTilePos2D(glm::ivec2 dimension, float tileSize,
                                                          float tileGap);
    // Layers of the 2D grid of (x, y), layer by layer from -z to +z, spaced as the 2D axes are.
    static std::vector<glm::vec3> GenerateSquareTilePos(glm::ivec3 dimension, float tileSize, float tileGap);
    // A hexagon grid, dimension = (columns, rows): columns in the outer order, odd rows shifted by
    // half a pitch; pitch 2 x (inner radius + gap) across and 1.5 x (outer radius + gap) down.
    static std::vector<glm::vec2> GenerateHexTilePos(glm::vec2 dimension, float tileInnerRadius,
                                                     float tileOuterRadius, float tileGap);
};

} // namespace game
