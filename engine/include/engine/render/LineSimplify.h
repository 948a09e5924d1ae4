#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {

// Ramer–Douglas–Peucker polyline simplification.
class LineSimplify {
public:
    // The points kept: the first and the last always, and every point whose distance to the
    // simplified polyline around it is more than tolerance. A negative or non-finite tolerance
    // counts as 0 (only points exactly on the line are dropped). Fewer than 3 points are kept as
    // they are.
    static std::vector<glm::vec3> Simplify(std::span<const glm::vec3> points, float tolerance);
    // The same as indices into points, in increasing order.
    static std::vector<size_t> SimplifyIndices(std::span<const glm::vec3> points, float tolerance);
    // Distance from p to the segment a-b (to a when the segment has no length).
    static float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
};

} // namespace engine
