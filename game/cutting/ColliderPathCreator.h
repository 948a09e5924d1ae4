#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Collider2D;
} // namespace engine

namespace game {

// The outline of a 2D collider as polygon paths in the collider's own space (offset not added):
// a polygon collider's paths, a box's four corners, a circle as a regular polygon.
class ColliderPathCreator {
public:
    // Corners of the polygon a circle becomes; enough that a cut circle still rolls like one.
    static constexpr int kCircleSegments = 24;

    // Counter-clockwise paths; none for a collider of another kind.
    static std::vector<std::vector<glm::vec2>> GetPolygonPaths(const engine::Collider2D& collider);
};

} // namespace game
