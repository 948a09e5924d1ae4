/*
 * Places a mesh's vertices in world space, either rigidly with the slot's bone or blended over
 * several bones. Weighted vertex v owns the weights from weightStarts[v] up to, but not including,
 * weightStarts[v + 1].
 */
#include "engine/anim/MeshAttachment.h"

#include "engine/anim/Skeleton.h"

namespace engine {

int MeshAttachment::vertexCount() const {
    // weightStarts has one closing entry more than there are vertices: {0, 2, 3} describes two
    // vertices, with two weights and one.
    return static_cast<int>(weighted() ? weightStarts.size() - 1 : vertices.size());
}

void MeshAttachment::ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, glm::vec2* out) const {
    const auto& bones = skeleton.bones();
    if (!weighted()) {
        const Bone& bone = bones[static_cast<size_t>(slot.boneIndex())];
        for (size_t i = 0; i < vertices.size(); ++i) {
            out[i] = bone.LocalToWorld(vertices[i]);
        }
        return;
    }
    for (size_t v = 0; v + 1 < weightStarts.size(); ++v) {
        glm::vec2 sum{0, 0};
        for (uint32_t w = weightStarts[v]; w < weightStarts[v + 1]; ++w) {
            const BoneWeight& influence = weights[w];
            if (influence.bone >= 0 && static_cast<size_t>(influence.bone) < bones.size()) {
                sum += bones[static_cast<size_t>(influence.bone)].LocalToWorld(influence.position) *
                       influence.weight;
            }
        }
        out[v] = sum;
    }
}

} // namespace engine
