/*
 * Walks a Bezier path in small parameter steps and keeps only the points where its direction has
 * changed enough. The last kept vertex and the direction there carry over from segment to segment,
 * so a slow turn spread over several segments still adds up to a vertex. StepsFor sets how fine
 * the walk is and AngleDegrees measures the turn.
 */
#include "game/paths/bezier/PathSplitter.h"

#include "game/paths/bezier/BezierPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    // A step without length has no direction; calling it no turn avoids a division by zero.
    if (lengths <= 1e-12f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

int StepsFor(float estimatedLength, float accuracy) {
    // An estimated length of 2 at accuracy 10 gives 2 * 10 * 10 = 200 steps.
    const float steps = std::ceil(estimatedLength * accuracy * PathSplitter::kStepsPerUnitPerAccuracy);
    if (!(steps >= 1.0f))
        return 1; // also NaN
    return steps >= static_cast<float>(PathSplitter::kMaxStepsPerSegment) ? PathSplitter::kMaxStepsPerSegment
                                                                          : static_cast<int>(steps);
}

} // namespace

std::vector<glm::vec3> PathSplitter::SplitByAngleError(const BezierPath& path, float maxAngleError,
                                                       float minVertexDistance, float accuracy) {
    std::vector<glm::vec3> vertices;
    if (path.NumAnchors() == 0)
        return vertices;
    vertices.push_back(path.GetAnchor(0));
    const int segments = path.NumSegments();
    glm::vec3 lastVertex = vertices.front();
    glm::vec3 lastDirection(0.0f); // the path's direction at the last vertex, once known
    for (int s = 0; s < segments; ++s) {
        const int steps = StepsFor(path.EstimateSegmentLength(s), accuracy);
        const float increment = 1.0f / static_cast<float>(steps);
        // The last step is pinned to exactly 1, so rounding in k * increment cannot miss the
        // anchor.
        auto timeOf = [&](int k) { return k == steps ? 1.0f : static_cast<float>(k) * increment; };
        // Evaluated afresh for each segment, since the point carried over from the previous one
        // used that segment's step size.
        glm::vec3 point = path.Evaluate(s, timeOf(1));
        for (int k = 1; k <= steps; ++k) {
            // The end point skips both tests, so it may lie closer than minVertexDistance to the
            // vertex before it. Leaving here also means segment s + 1 exists whenever it is read
            // below.
            if (s == segments - 1 && k == steps) {
                vertices.push_back(point);
                break;
            }
            // The step after this point, across the anchor into the next segment at a segment's end.
            const glm::vec3 next =
                k < steps ? path.Evaluate(s, timeOf(k + 1)) : path.Evaluate(s + 1, increment);
            const glm::vec3 direction = next - point;
            // Zero doubles as "not known yet", so the first step with any length sets the
            // reference direction.
            if (lastDirection == glm::vec3(0.0f))
                lastDirection = direction;
            if (glm::distance(lastVertex, point) >= minVertexDistance &&
                AngleDegrees(lastDirection, direction) > maxAngleError) {
                vertices.push_back(point);
                lastVertex = point;
                lastDirection = direction;
            }
            point = next;
        }
    }
    return vertices;
}

} // namespace game
