/*
 * Builds a Bullet capsule from a radius, a height and an axis (0 for x, 1 for y, 2 for z), scaled
 * by the object. A setter that changes a value calls ShapeChanged, while ReflectShape returns
 * whether a value changed and leaves the rest to its caller.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include "ColliderShape3D.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ != radius) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ != height) {
        height_ = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider on '{0}': field 'direction' {1} must be 0, 1 or 2", name(), direction);
        return;
    }
    if (direction_ != direction) {
        direction_ = direction;
        ShapeChanged();
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    int along = std::clamp(direction_, 0, 2);
    // The larger scale of the two cross axes sets the radius, since a capsule's cross-section must
    // stay round.
    float across = along == 0 ? std::max(s.y, s.z) : along == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = radius_ * across;
    if (!(r >= kSmallestShape3D)) {
        ReportShapeTooSmall(*this, "radius");
        return nullptr;
    }
    // height_ includes both round ends, Bullet's height does not: radius 0.5 and height 2 at scale
    // 1 leave 1. A height below the diameter gives 0, a ball.
    float straight = std::max(0.0f, height_ * s[along] - 2 * r);
    if (along == 0) {
        return std::make_unique<btCapsuleShapeX>(r, straight);
    }
    if (along == 2) {
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

bool CapsuleCollider::ReflectShape(FieldVisitor& v) {
    float radius = radius_, height = height_;
    int direction = direction_;
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
    // SetDirection can refuse a bad value and keep the old one; here it is already stored, so it
    // is replaced.
    if (direction_ < 0 || direction_ > 2) {
        Log::Error("CapsuleCollider on '{0}': field 'direction' {1} must be 0, 1 or 2; 1 is used", name(),
                   direction_);
        direction_ = 1;
    }
    return radius != radius_ || height != height_ || direction != direction_;
}

} // namespace engine
