#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around the centre, in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& size);
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    bool ReflectShape(FieldVisitor& v) override;

private:
    glm::vec3 size_{1, 1, 1};
};

} // namespace engine
