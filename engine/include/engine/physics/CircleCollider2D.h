#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset. The radius scales with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ColliderShapes2D& out) const override;
    bool ReflectShape(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
