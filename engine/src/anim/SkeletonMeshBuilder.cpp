/*
 * Flattens a posed skeleton into one mesh, reusing the caller's arrays. Each visible slot, in draw
 * order, appends its vertices, indices and a part that records both ranges.
 */
#include "engine/anim/SkeletonMeshBuilder.h"

namespace engine {

void SkeletonMeshBuilder::Build(const Skeleton& skeleton, SkeletonMesh& out) {
    out.Clear();
    for (int slotIndex : skeleton.drawOrder()) {
        const Slot& slot = skeleton.slots()[static_cast<size_t>(slotIndex)];
        const Attachment* attachment = slot.attachment();
        // Positions and uvs are parallel arrays, so one attachment with a different uv count would
        // shift the uvs of the parts after it.
        if (!attachment || slot.boneIndex() < 0 ||
            attachment->uvs().size() != static_cast<size_t>(attachment->vertexCount())) {
            continue;
        }
        Color color = slot.color * skeleton.color * attachment->color;
        if (color.a <= 0) {
            continue;
        }
        auto count = static_cast<uint32_t>(attachment->vertexCount());
        auto first = static_cast<uint32_t>(out.positions.size());
        out.positions.resize(first + count);
        attachment->ComputeWorldVertices(skeleton, slot, out.positions.data() + first);
        auto uvs = attachment->uvs();
        out.uvs.insert(out.uvs.end(), uvs.begin(), uvs.end());
        out.colors.insert(out.colors.end(), count, color);
        auto firstIndex = static_cast<uint32_t>(out.indices.size());
        for (uint32_t index : attachment->triangles()) {
            // Attachment indices start at 0. After a first quad, first is 4, so the second quad's
            // index 2 becomes 6.
            out.indices.push_back(first + index);
        }
        out.parts.push_back({attachment, slotIndex, first, count, firstIndex,
                             static_cast<uint32_t>(out.indices.size()) - firstIndex});
    }
}

} // namespace engine
