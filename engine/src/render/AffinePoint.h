#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// m * (p, 1), summed in the order glm's own product sums it, so the result is the same to the bit.
// Inlined where a renderer takes many points through one matrix: the columns stay in registers.
inline glm::vec3 AffinePoint(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3((m[0] * p.x + m[1] * p.y) + (m[2] * p.z + m[3]));
}

} // namespace engine
