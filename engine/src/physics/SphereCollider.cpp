/*
 * Builds a Bullet sphere from the radius and scale, and signals radius changes through
 * ShapeChanged or ReflectShape's result.
 */
#include "engine/physics/SphereCollider.h"

#include "ColliderShape3D.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius_ != radius) {
        radius_ = radius;
        ShapeChanged();
    }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest absolute scale counts: radius 0.5 at (1, -3, 2)
    // gives 1.5.
    float r = radius_ * std::max({s.x, s.y, s.z});
    if (!(r >= kSmallestShape3D)) {
        ReportShapeTooSmall(*this, "radius");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

bool SphereCollider::ReflectShape(FieldVisitor& v) {
    float before = radius_;
    v.Field("radius", radius_);
    return before != radius_;
}

} // namespace engine
