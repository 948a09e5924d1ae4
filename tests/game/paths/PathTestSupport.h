/*
 * Helpers shared by the path tests: a comparison of vectors with one tolerance per axis, and the
 * distance from a point to a polyline.
 */
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace paths_test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Distance from p to the nearest point of a polyline.
inline float DistanceToPolyline(const std::vector<glm::vec3>& line, const glm::vec3& p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec3 ab = line[i + 1] - line[i];
        const float squared = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment; a segment of length 0 uses its start,
        // avoiding 0 / 0.
        const float f = squared > 0 ? std::clamp(glm::dot(p - line[i], ab) / squared, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(line[i] + ab * f, p));
    }
    // Fewer than two points leave the largest float, so upper-bound checks fail.
    return best;
}

} // namespace paths_test
