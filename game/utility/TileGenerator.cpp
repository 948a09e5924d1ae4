/*
 * Builds lists of tile positions and returns them by value, with no state kept between calls. The
 * square grids work out each axis on its own through AxisOf and lie evenly about zero; the 3D one
 * builds a single 2D layer and repeats it at each depth. The hexagon grid has its own pitch and
 * offset arithmetic.
 */
#include "game/utility/TileGenerator.h"

#include <cmath>

namespace game {

namespace {

// The span of `count` tiles along one axis and the step between neighbours (0 for one tile).
struct Axis {
    float span = 0.0f;
    float step = 0.0f;
};

// The span runs from the first position to the last, so the step comes to tileSize + tileGap *
// count / (count - 1): three tiles of size 1 with gap 0.5 span 3.5 and stand 1.75 apart. Counts
// below two return early, as count - 1 would be zero for one tile.
Axis AxisOf(int count, float tileSize, float tileGap) {
    if (count < 2)
        return {};
    const float span = (tileSize + tileGap) * static_cast<float>(count) - tileSize;
    return {span, span / static_cast<float>(count - 1)};
}

} // namespace

std::vector<glm::vec2> TileGenerator::GenerateSquareTilePos2D(glm::ivec2 dimension, float tileSize,
                                                              float tileGap) {
    std::vector<glm::vec2> positions;
    if (dimension.x < 1 || dimension.y < 1)
        return positions;
    const Axis x = AxisOf(dimension.x, tileSize, tileGap);
    const Axis y = AxisOf(dimension.y, tileSize, tileGap);
    positions.reserve(static_cast<size_t>(dimension.x) * static_cast<size_t>(dimension.y));
    for (int i = 0; i < dimension.y; ++i) {
        for (int j = 0; j < dimension.x; ++j) {
            positions.emplace_back(x.span / 2 - x.step * static_cast<float>(j),
                                   y.step * static_cast<float>(i) - y.span / 2);
        }
    }
    return positions;
}

std::vector<glm::vec3> TileGenerator::GenerateSquareTilePos(glm::ivec3 dimension, float tileSize,
                                                            float tileGap) {
    std::vector<glm::vec3> positions;
    if (dimension.z < 1)
        return positions;
    // An x or y below 1 gives an empty layer, which leaves the result empty too.
    const std::vector<glm::vec2> layer =
        GenerateSquareTilePos2D({dimension.x, dimension.y}, tileSize, tileGap);
    const Axis z = AxisOf(dimension.z, tileSize, tileGap);
    positions.reserve(layer.size() * static_cast<size_t>(dimension.z));
    for (int k = 0; k < dimension.z; ++k) {
        const float depth = z.step * static_cast<float>(k) - z.span / 2;
        for (const glm::vec2& p : layer)
            positions.emplace_back(p.x, p.y, depth);
    }
    return positions;
}

std::vector<glm::vec2> TileGenerator::GenerateHexTilePos(glm::vec2 dimension, float tileInnerRadius,
                                                         float tileOuterRadius, float tileGap) {
    std::vector<glm::vec2> positions;
    // The negated test turns NaN away as well; an infinite size would keep the loops below from
    // ending.
    if (!(dimension.x > 0.0f) || !std::isfinite(dimension.x) || !std::isfinite(dimension.y))
        return positions;
    const float px = (tileInnerRadius + tileGap) * 2.0f;
    const float py = (tileOuterRadius + tileGap) * 1.5f;
    const float halfColumns = std::trunc(dimension.x / 2.0f);
    const float ox = 0.5f * (px * (dimension.x + dimension.y * 0.5f - halfColumns) - tileInnerRadius);
    const float oy = 0.5f * (py * dimension.y - tileOuterRadius);
    // A fractional size rounds up: 2.5 columns place x = 0, 1 and 2.
    for (int x = 0; static_cast<float>(x) < dimension.x; ++x) {
        for (int y = 0; static_cast<float>(y) < dimension.y; ++y) {
            // y / 2 is an integer division, so even rows shift by 0 and odd ones by 0.5: row 3
            // gives 1.5 - 1.
            const float shift = static_cast<float>(y) * 0.5f - static_cast<float>(y / 2);
            positions.emplace_back(px * (static_cast<float>(x) + shift) - ox,
                                   py * static_cast<float>(y) - oy);
        }
    }
    return positions;
}

} // namespace game
