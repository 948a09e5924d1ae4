#pragma once

#include "engine/anim/Attachment.h"

#include <array>

namespace engine {

// A textured rectangle of width x height placed in the bone's space: the pivot point (0..1 of the
// rectangle, from its bottom-left) sits at (x, y), and the rectangle is scaled, then rotated by
// `rotation` degrees about it. uvMin / uvMax select the part of the image (top-left and
// bottom-right in texture coordinates; the whole image by default).
class RegionAttachment : public Attachment {
public:
    RegionAttachment() : Attachment(Type::Region) { UpdateGeometry(); }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};

    // Recomputes the corners and uvs from the fields above; call after changing them.
    void UpdateGeometry();

    // Corners in bone space: bottom-left, bottom-right, top-right, top-left.
    const std::array<glm::vec2, 4>& corners() const { return corners_; }

    int vertexCount() const override { return 4; }
    void ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, glm::vec2* out) const override;
    std::span<const glm::vec2> uvs() const override { return uvs_; }
    std::span<const uint32_t> triangles() const override { return kTriangles; }

private:
    static constexpr std::array<uint32_t, 6> kTriangles{0, 1, 2, 2, 3, 0};
    std::array<glm::vec2, 4> corners_{};
    std::array<glm::vec2, 4> uvs_{};
};

} // namespace engine
