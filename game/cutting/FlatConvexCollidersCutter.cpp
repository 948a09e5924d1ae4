/*
 * Turns the paths of an object's colliders into polygon pieces for the two sides of a cut line.
 * Cut moves the line into a collider's space, lets ShapeCutter split each path, and passes both
 * halves through CleanSide; a half that survives becomes a piece with that collider's settings. A
 * path crossed more than twice makes ShapeCutter throw, and the exception leaves Cut without any
 * partial result.
 */
#include "game/cutting/FlatConvexCollidersCutter.h"

#include "engine/physics/Collider2D.h"

#include "game/cutting/ColliderPathCreator.h"
#include "game/cutting/ShapeCutter.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {

constexpr float kSamePointDistance = 1e-5f;
constexpr float kMinArea = 1e-6f; // world units squared

// Shoelace sum; the absolute value makes the result independent of winding, and an empty list
// gives 0.
float Area(const std::vector<glm::vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 p = points[i];
        glm::vec2 q = points[(i + 1) % points.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5f;
}

PolygonColliderParametersRepresentation Piece(const engine::Collider2D& collider,
                                              std::vector<glm::vec2> side) {
    PolygonColliderParametersRepresentation piece;
    piece.CopyParametersFrom(collider);
    piece.paths.push_back(std::move(side));
    return piece;
}

} // namespace

bool FlatConvexCollidersCutter::CleanSide(std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> kept;
    // Cutting the square (0,0) (2,0) (2,2) (0,2) along its diagonal y = x gives the upper side
    // (0,0) (0,0) (2,2) (2,2) (0,2), which shrinks here to three points of area 2.
    for (glm::vec2 p : points) {
        if (kept.empty() || glm::distance(kept.back(), p) > kSamePointDistance) {
            kept.push_back(p);
        }
    }
    // The outline is closed, so its last points may repeat the first one too.
    while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= kSamePointDistance) {
        kept.pop_back();
    }
    points = std::move(kept);
    return points.size() >= 3 && Area(points) > kMinArea;
}

FlatConvexCollidersCutter::CutResult
FlatConvexCollidersCutter::Cut(glm::vec2 lineStart, glm::vec2 lineEnd,
                               std::span<engine::Collider2D* const> colliders) {
    CutResult result;
    for (const engine::Collider2D* collider : colliders) {
        if (!collider) {
            continue;
        }
        // Paths live in the collider's space, the line in the object's: shift the line by the offset.
        glm::vec2 start = lineStart - collider->offset();
        glm::vec2 end = lineEnd - collider->offset();
        for (const auto& path : ColliderPathCreator::GetPolygonPaths(*collider)) {
            ShapeCutter::CutResult sides = ShapeCutter::CutShapeIntoTwo(start, end, path);
            if (CleanSide(sides.firstSidePoints)) {
                result.firstSideColliderRepresentations.push_back(
                    Piece(*collider, std::move(sides.firstSidePoints)));
            }
            if (CleanSide(sides.secondSidePoints)) {
                result.secondSideColliderRepresentations.push_back(
                    Piece(*collider, std::move(sides.secondSidePoints)));
            }
        }
    }
    return result;
}

} // namespace game
