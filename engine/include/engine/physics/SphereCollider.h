#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; the radius scales with the largest of the object's scales.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    bool ReflectShape(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
