/*
 * Holds a 2D circle's radius and hands it with the offset to ColliderShapes2D, which scales and
 * checks it; setting an equal radius causes no rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include "ColliderShapes2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ != radius) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CircleCollider2D::BuildShapes(ColliderShapes2D& out) const {
    out.AddCircle(offset(), radius_);
}

bool CircleCollider2D::ReflectShape(FieldVisitor& v) {
    float before = radius_;
    v.Field("radius", radius_);
    return before != radius_;
}

} // namespace engine
