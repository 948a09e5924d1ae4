#pragma once

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace game {

// Splits a convex polygon in two along an infinite line. A line that crosses the polygon's outline
// more than twice (a non-convex shape) throws std::runtime_error; the caller logs its message.
class ShapeCutter {
public:
    // The line y = a * x + b through two points. A vertical pair of points is taken as a line of
    // slope dy / 0.01 through their midpoint, so every line has a "below" side.
    struct InfiniteLine {
        float a = 0; // slope
        float b = 0; // intercept

        InfiniteLine() = default;
        InfiniteLine(glm::vec2 start, glm::vec2 end);

        bool IsPointBelow(glm::vec2 point) const { return point.y < point.x * a + b; }
        // The two ends are on different sides.
        bool DoesSegmentCross(glm::vec2 p0, glm::vec2 p1) const {
            return IsPointBelow(p0) != IsPointBelow(p1);
        }
        // How far above the line the point is, measured along y (negative below).
        float HeightAbove(glm::vec2 point) const { return point.y - (point.x * a + b); }
        // Where a crossing segment meets the line, as a fraction 0..1 from p0 to p1.
        float CrossingFraction(glm::vec2 p0, glm::vec2 p1) const;
    };

    struct CutResult {
        std::vector<glm::vec2> firstSidePoints;  // below the line
        std::vector<glm::vec2> secondSidePoints; // on or above the line
    };

    static constexpr const char* kNonConvexError =
        "SpriteCutter cannot cut through non-convex shapes! Adjust your colliders shapes to be convex!";

    // `shape` is the polygon's vertices in order. Each side keeps the shape's winding and starts
    // with the crossing before the shape's first vertex, if any. A side is empty when the line
    // misses the shape.
    static CutResult CutShapeIntoTwo(glm::vec2 lineStart, glm::vec2 lineEnd,
                                     std::span<const glm::vec2> shape);
};

} // namespace game
