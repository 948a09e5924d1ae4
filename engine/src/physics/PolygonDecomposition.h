#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// Splits simple polygons into convex pieces small enough for Box2D: ear clipping into triangles,
// then merging neighbours while the result stays convex (Hertel-Mehlhorn).
class PolygonDecomposition {
public:
    // Points closer than this are one point (a little above Box2D's own welding distance).
    static constexpr float kWeldDistance = 0.005f;
    // Pieces of smaller area are dropped: Box2D cannot make a shape of them.
    static constexpr float kMinArea = 0.005f * 0.005f;

    static float SignedArea(const std::vector<glm::vec2>& points);
    // Without repeated and collinear points, counter-clockwise.
    static std::vector<glm::vec2> Clean(const std::vector<glm::vec2>& points);
    // For a counter-clockwise polygon.
    static bool IsConvex(const std::vector<glm::vec2>& points);
    // Appends the convex pieces (counter-clockwise, at most maxVertices each) of a simple polygon
    // of any winding. False when the path is degenerate or crosses itself; the pieces found up to
    // the fault are kept.
    static bool Decompose(const std::vector<glm::vec2>& path, int maxVertices,
                          std::vector<std::vector<glm::vec2>>& pieces);
    // True when Box2D can build a polygon shape from the convex points.
    static bool IsUsablePiece(const std::vector<glm::vec2>& points);
};

} // namespace engine
