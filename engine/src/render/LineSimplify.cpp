/*
 * Thins a polyline by the Ramer-Douglas-Peucker method: a span between two kept points is split at
 * its farthest inner point as long as that point lies beyond the tolerance. SimplifyIndices makes
 * the choice, measuring with DistanceToSegment, and Simplify turns the chosen indices back into
 * points. Kept points stay unmoved and in input order.
 */
#include "engine/render/LineSimplify.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float LineSimplify::DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // Coinciding ends give no direction to project on, and the division below would be 0/0, so the
    // distance to the shared point is used.
    if (lengthSquared <= 0.0f) {
        return glm::distance(p, a);
    }
    // The clamp measures to the nearer end for points past the segment: with a=(0,0,0), b=(4,0,0),
    // p=(6,0,0), t is 1.5, becomes 1, and the distance is 2.
    float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

std::vector<size_t> LineSimplify::SimplifyIndices(std::span<const glm::vec3> points, float tolerance) {
    std::vector<size_t> kept;
    if (points.size() < 3) {
        for (size_t i = 0; i < points.size(); ++i) {
            kept.push_back(i);
        }
        return kept;
    }
    // A tolerance of 0 still drops points that lie exactly on their segment.
    if (!std::isfinite(tolerance) || tolerance < 0.0f) {
        tolerance = 0.0f;
    }
    std::vector<bool> keep(points.size(), false);
    keep.front() = true;
    keep.back() = true;
    // An explicit stack: a long stroke would overflow the call stack with recursion.
    std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = -1.0f;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            float d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        // index is still first when the span has no inner points. A middle point 0.1 off its
        // segment is dropped at tolerance 0.2 and splits the span at 0.05.
        if (index != first && farthest > tolerance) {
            keep[index] = true;
            spans.emplace_back(first, index);
            spans.emplace_back(index, last);
        }
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            kept.push_back(i);
        }
    }
    return kept;
}

std::vector<glm::vec3> LineSimplify::Simplify(std::span<const glm::vec3> points, float tolerance) {
    std::vector<glm::vec3> out;
    for (size_t i : SimplifyIndices(points, tolerance)) {
        out.push_back(points[i]);
    }
    return out;
}

} // namespace engine
