/*
 * Builds a Bullet box from a size and the object's scale, and calls ShapeChanged when SetSize
 * brings a different value.
 */
#include "engine/physics/BoxCollider.h"

#include "Body3D.h"
#include "ColliderShape3D.h"

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size_ != size) {
        size_ = size;
        ShapeChanged();
    }
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The absolute value lets a mirrored
    // scale build the same box.
    glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest >= kSmallestShape3D)) {
        ReportShapeTooSmall(*this, "size");
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the box: thin parts need a thinner one.
    box->setMargin(std::min(kBulletMargin, smallest * 0.5f));
    return box;
}

bool BoxCollider::ReflectShape(FieldVisitor& v) {
    glm::vec3 before = size_;
    v.Field("size", size_);
    return before != size_;
}

} // namespace engine
