#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, in the object's local space (scaled and rotated with it).
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

protected:
    void BuildShapes(ColliderShapes2D& out) const override;
    bool ReflectShape(FieldVisitor& v) override;

private:
    glm::vec2 size_{1, 1};
};

} // namespace engine
