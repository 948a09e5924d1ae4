/*
 * Turns a region's offset, size, scale, rotation and pivot into four cached corners and uvs, then
 * moves those corners with the slot's bone. A changed field shows only after UpdateGeometry runs
 * again, because ComputeWorldVertices reads just the cache.
 */
#include "engine/anim/RegionAttachment.h"

#include "engine/anim/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {

void RegionAttachment::UpdateGeometry() {
    // The pivot is the fraction of the size lying left of and below the origin: pivotX 0.25, width
    // 100 and scaleX 2 give left -50 and right 150.
    float left = -pivotX * width * scaleX;
    float bottom = -pivotY * height * scaleY;
    float right = (1 - pivotX) * width * scaleX;
    float top = (1 - pivotY) * height * scaleY;
    float radians = rotation * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    auto place = [&](float px, float py) {
        return glm::vec2{x + px * cosine - py * sine, y + px * sine + py * cosine};
    };
    corners_ = {place(left, bottom), place(right, bottom), place(right, top), place(left, top)};
    // The image's top (v = uvMin.y) is the rectangle's top (largest y).
    uvs_ = {glm::vec2{uvMin.x, uvMax.y}, glm::vec2{uvMax.x, uvMax.y}, glm::vec2{uvMax.x, uvMin.y},
            glm::vec2{uvMin.x, uvMin.y}};
}

void RegionAttachment::ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                                            glm::vec2* out) const {
    const Bone& bone = skeleton.bones()[static_cast<size_t>(slot.boneIndex())];
    for (size_t i = 0; i < corners_.size(); ++i) {
        out[i] = bone.LocalToWorld(corners_[i]);
    }
}

} // namespace engine
