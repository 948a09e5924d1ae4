#pragma once

#include "engine/anim/Attachment.h"

#include <vector>

namespace engine {

// A textured triangle mesh. Unweighted, its vertices are positions in the space of the slot's
// bone. Weighted, each vertex is the weighted sum of positions given in the spaces of several
// bones (the weights of a vertex add up to 1), so the mesh bends with them.
class MeshAttachment : public Attachment {
public:
    struct BoneWeight {
        int bone = 0;         // bone index
        glm::vec2 position{}; // in that bone's space
        float weight = 0;
    };

    MeshAttachment() : Attachment(Type::Mesh) {}

    std::vector<glm::vec2> vertices;    // unweighted mesh: one position per vertex
    std::vector<BoneWeight> weights;    // weighted mesh: the influences of all vertices in order
    std::vector<uint32_t> weightStarts; // weighted mesh: vertex i uses weights[weightStarts[i] ..
                                        // weightStarts[i + 1]); vertexCount + 1 entries
    std::vector<glm::vec2> uvList;      // one per vertex
    std::vector<uint32_t> triangleList; // every three entries one triangle

    bool weighted() const { return !weightStarts.empty(); }

    int vertexCount() const override;
    void ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, glm::vec2* out) const override;
    std::span<const glm::vec2> uvs() const override { return uvList; }
    std::span<const uint32_t> triangles() const override { return triangleList; }
};

} // namespace engine
