/*
 * Keeps a bone's local pose and the world transform, a 2x2 matrix and an offset, that
 * UpdateWorldTransform builds from it and the parent's. The world queries read only the stored
 * result, so update the parent first, then this bone, before calling them.
 */
#include "engine/anim/Bone.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
}

// Only the address of `data` is kept, so it must outlive the bone.
Bone::Bone(const BoneData& data, int parentIndex) : data_(&data), parentIndex_(parentIndex) {
    SetToSetupPose();
}

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Bone::UpdateWorldTransform(float pa, float pb, float pc, float pd, float px, float py) {
    float radians = rotation / kDegrees;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    float la = cosine * scaleX, lb = -sine * scaleY;
    float lc = sine * scaleX, ld = cosine * scaleY;
    a_ = pa * la + pb * lc;
    b_ = pa * lb + pb * ld;
    c_ = pc * la + pd * lc;
    d_ = pc * lb + pd * ld;
    worldX_ = pa * x + pb * y + px;
    worldY_ = pc * x + pd * y + py;
}

float Bone::WorldRotation() const {
    return std::atan2(c_, a_) * kDegrees;
}

glm::vec2 Bone::WorldScale() const {
    return {std::hypot(a_, c_), std::hypot(b_, d_)};
}

glm::vec2 Bone::LocalToWorld(glm::vec2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
}

glm::vec2 Bone::WorldToLocal(glm::vec2 world) const {
    float determinant = a_ * d_ - b_ * c_;
    // A zero scale on an axis flattens the matrix; it has no inverse, so the local origin is
    // returned.
    if (determinant == 0) {
        return {0, 0};
    }
    float dx = world.x - worldX_, dy = world.y - worldY_;
    return {(d_ * dx - b_ * dy) / determinant, (a_ * dy - c_ * dx) / determinant};
}

} // namespace engine
