#pragma once

#include "game/cutting/PolygonColliderParametersRepresentation.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine {
class Collider2D;
} // namespace engine

namespace game {

// Cuts the colliders of one object along a line given in that object's local space. Every path
// must be convex (see ShapeCutter; a non-convex one throws).
class FlatConvexCollidersCutter {
public:
    struct CutResult {
        std::vector<PolygonColliderParametersRepresentation> firstSideColliderRepresentations;
        std::vector<PolygonColliderParametersRepresentation> secondSideColliderRepresentations;

        // Nothing to make two pieces of: one side got no collider.
        bool DidNotCut() const {
            return firstSideColliderRepresentations.empty() || secondSideColliderRepresentations.empty();
        }
    };

    // Each path of each collider, in order, gives at most one piece per side, with that collider's
    // settings and the side as its only path. Slivers without area (the line grazing a corner)
    // give no piece.
    static CutResult Cut(glm::vec2 lineStart, glm::vec2 lineEnd,
                         std::span<engine::Collider2D* const> colliders);

    // Drops repeated points (the line through a vertex repeats it) and says whether what is left
    // still encloses an area.
    static bool CleanSide(std::vector<glm::vec2>& points);
};

} // namespace game
