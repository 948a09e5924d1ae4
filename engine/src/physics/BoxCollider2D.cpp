/*
 * Holds a 2D box's size and hands it with the offset to ColliderShapes2D, which does the scaling;
 * setting an equal size causes no rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include "ColliderShapes2D.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (size_ != size) {
        size_ = size;
        ShapeChanged();
    }
}

void BoxCollider2D::BuildShapes(ColliderShapes2D& out) const {
    out.AddBox(offset(), size_);
}

bool BoxCollider2D::ReflectShape(FieldVisitor& v) {
    glm::vec2 before = size_;
    v.Field("size", size_);
    return before != size_;
}

} // namespace engine
