/*
 * Builds a simple quad mesh, measures a mesh's box and checks that its arrays fit together. The
 * arrays can be filled freely, so MeshRenderer::Draw calls Problem before indexing them.
 */
#include "engine/render/Mesh.h"

#include <string>

namespace engine {

Mesh Mesh::Quad(glm::vec2 size) {
    glm::vec2 h = size * 0.5f;
    Mesh mesh;
    mesh.vertices = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles share the diagonal 0-2 and run clockwise with x right and y up.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) {
        return {};
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Bounds b{vertices.front(), vertices.front()};
    for (const auto& v : vertices) {
        b.Encapsulate(v);
    }
    return b;
}

// Returns the first mismatch as text, or an empty string for a drawable mesh. uv and colors may be
// empty, but otherwise need one entry per vertex.
std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0) {
        return "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        return "uv count " + std::to_string(uv.size()) + " differs from vertex count " +
               std::to_string(vertices.size());
    }
    if (!colors.empty() && colors.size() != vertices.size()) {
        return "color count " + std::to_string(colors.size()) + " differs from vertex count " +
               std::to_string(vertices.size());
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            return "triangle index " + std::to_string(index) + " out of range";
        }
    }
    return {};
}

} // namespace engine
