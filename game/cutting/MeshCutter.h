#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>

namespace game {

// Splits a mesh's triangles along a line in the mesh's xy plane (local space). Each triangle is
// clipped to both sides of the line; new corners on the line get positions, texture coordinates and
// colours interpolated along the clipped edge, so each half draws exactly the pixels it covered.
class MeshCutter {
public:
    struct CutResult {
        engine::Mesh firstSideMesh;  // below the line (ShapeCutter::InfiniteLine's sides)
        engine::Mesh secondSideMesh; // on or above it
    };

    static CutResult Cut(const engine::Mesh& mesh, glm::vec2 lineStart, glm::vec2 lineEnd);
};

} // namespace game
