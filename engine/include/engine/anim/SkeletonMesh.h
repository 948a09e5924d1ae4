#pragma once

#include "engine/anim/Attachment.h"
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The posed skeleton as triangles in skeleton space (x right, y up), one part per shown
// attachment, in draw order. Filled by SkeletonMeshBuilder; reusing one SkeletonMesh from frame
// to frame keeps its memory.
struct SkeletonMesh {
    struct Part {
        const Attachment* attachment = nullptr; // its `image` is the texture to draw with
        int slot = 0;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0; // indices are into the whole vertex arrays
    };

    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> uvs;    // (0, 0) the image's top-left, (1, 1) its bottom-right
    std::vector<Color> colors;     // slot colour x skeleton colour x attachment colour
    std::vector<uint32_t> indices; // every three one triangle
    std::vector<Part> parts;

    void Clear();
};

} // namespace engine
