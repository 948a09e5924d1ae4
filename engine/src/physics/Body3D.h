#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One Bullet body and what it was built from: the transform it follows, its Rigidbody (none for a
// static collider's own body) and the colliders it carries, as children of a compound shape whose
// origin is the colliders' centre of mass. The body's frame is the transform's frame (no scale)
// shifted by `centreOfMass`.
struct Body3D {
    Transform* host = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    std::vector<glm::mat4> builtFrom; // each collider's object-to-host map when built
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    glm::vec3 centreOfMass{0, 0, 0};
    glm::vec3 syncedPosition{0, 0, 0};
    glm::quat syncedRotation{1, 0, 0, 0};
};

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace engine
