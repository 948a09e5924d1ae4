#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// Triangles in an object's local space. uv (0, 0) is the bottom-left of the texture, (1, 1) its
// top-right; colours multiply the material colour. uv and colors are either empty or one per vertex.
struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles; // three vertex indices per triangle

    // A rectangle of the given size centred on the origin, uv covering 0..1.
    static Mesh Quad(glm::vec2 size);

    Bounds bounds() const;
    // Empty when the mesh can be drawn, else what is wrong with it.
    std::string Problem() const;

    void Reflect(FieldVisitor& v) {
        v.Field("vertices", vertices);
        v.Field("uv", uv);
        v.Field("colors", colors);
        v.Field("triangles", triangles);
    }
};

} // namespace engine
