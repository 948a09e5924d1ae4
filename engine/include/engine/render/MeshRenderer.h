#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <vector>

namespace engine {

// Draws the mesh of the MeshFilter on its object with the material's "_MainTex" (its texture
// offset and scale move and repeat the image) tinted by "_Color" and the mesh's vertex colours.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(const DrawContext& context, DrawList& list) override;

private:
    std::vector<glm::vec3> world_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    const void* reportedMesh_ = nullptr; // a broken mesh is logged once
};

} // namespace engine
