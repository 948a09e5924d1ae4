#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// m * (p, 1), each component summed in the order glm's own product sums it, so the result is the
// same to the bit. Written out so that it is inlined where a renderer takes many points through one
// matrix: glm's product is a call, and the matrix is loaded again for every point.
inline glm::vec3 AffinePoint(const glm::mat4& m, const glm::vec3& p) {
    auto row = [&](int i) { return (m[0][i] * p.x + m[1][i] * p.y) + (m[2][i] * p.z + m[3][i]); };
    return {row(0), row(1), row(2)};
}

} // namespace engine
