/*
 * Turns a collider into polygon outlines by testing its concrete type, so that callers can treat
 * different shapes alike.
 */
#include "game/cutting/ColliderPathCreator.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

std::vector<std::vector<glm::vec2>> ColliderPathCreator::GetPolygonPaths(const engine::Collider2D& collider) {
    std::vector<std::vector<glm::vec2>> paths;
    if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
        for (int i = 0; i < polygon->pathCount(); ++i) {
            paths.push_back(polygon->GetPath(i));
        }
    } else if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        glm::vec2 h = box->size() * 0.5f;
        // Counter-clockwise from the lower left: a 2 x 1 box gives (-1, -0.5), (1, -0.5), (1,
        // 0.5), (-1, 0.5).
        paths.push_back({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        std::vector<glm::vec2> ring;
        for (int i = 0; i < kCircleSegments; ++i) {
            // With 24 segments the corners lie 15 degrees apart, so i = 6 is at 90 degrees. The
            // first corner is not repeated at the end; users of the path join last to first.
            float angle = glm::two_pi<float>() * static_cast<float>(i) / kCircleSegments;
            ring.push_back(circle->radius() * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        paths.push_back(std::move(ring));
    }
    return paths;
}

} // namespace game
