#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the centre along a local axis (direction 0: x, 1: y, 2: z). The height is the
// whole length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    bool ReflectShape(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace engine
