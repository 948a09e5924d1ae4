#include "Pose2D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

namespace {

// A root's world position is its local one, exactly as its matrix would give it: reading it so
// leaves the matrix unbuilt until something draws or asks for it.
glm::vec3 WorldPosition(const Transform& transform) {
    return transform.parent() ? transform.position() : transform.localPosition();
}

} // namespace

glm::vec3 PoseOf(const Transform& transform) {
    glm::vec3 p = WorldPosition(transform);
    return {p.x, p.y, AngleOf(transform.rotation())};
}

float AngleOf(const glm::quat& worldRotation) {
    glm::vec3 right = worldRotation * glm::vec3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

bool IsFlatRoot(const Transform& transform) {
    const glm::quat& q = transform.localRotation();
    return !transform.parent() && q.x == 0 && q.y == 0;
}

glm::quat TurnAboutZ(float cosine, float sine) {
    // Half-angle formulas: the larger part of the quaternion by a square root (accurate), the
    // other from it; the angle is taken in (-pi, pi], so w is never negative.
    if (cosine >= 0) {
        float w = std::sqrt(0.5f * (1 + cosine));
        return {w, 0, 0, sine / (2 * w)};
    }
    float z = std::copysign(std::sqrt(0.5f * (1 - cosine)), sine);
    return {sine / (2 * z), 0, 0, z};
}

void PlaceFlatRoot(Transform& transform, glm::vec2 position, const glm::quat* rotation) {
    const glm::vec3& p = transform.localPosition();
    if (p.x != position.x || p.y != position.y) {
        transform.SetLocalPosition({position.x, position.y, p.z});
    }
    if (rotation) {
        transform.SetLocalRotation(*rotation);
    }
}

void MoveTransform(Transform& transform, glm::vec2 position, float angle) {
    MoveTransform(transform, position, angle, PoseOf(transform).z);
}

void MoveTransform(Transform& transform, glm::vec2 position, float angle, float currentAngle) {
    glm::vec3 p = WorldPosition(transform);
    if (p.x != position.x || p.y != position.y) {
        transform.SetPosition({position.x, position.y, p.z});
    }
    constexpr float kTwoPi = 6.28318530718f;
    float delta = std::remainder(angle - currentAngle, kTwoPi);
    if (std::abs(delta) > 1e-7f) {
        transform.SetRotation(glm::angleAxis(delta, glm::vec3(0, 0, 1)) * transform.rotation());
    }
}

glm::mat4 PoseMatrix(glm::vec3 pose) {
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(pose.x, pose.y, 0));
    return glm::rotate(m, pose.z, glm::vec3(0, 0, 1));
}

glm::mat4 InversePoseMatrix(glm::vec3 pose) {
    glm::mat4 m = glm::rotate(glm::mat4(1), -pose.z, glm::vec3(0, 0, 1));
    return glm::translate(m, glm::vec3(-pose.x, -pose.y, 0));
}

bool SameIn2D(const glm::mat4& a, const glm::mat4& b, float tolerance) {
    for (int c : {0, 1, 3}) {
        for (int r : {0, 1}) {
            if (std::abs(a[c][r] - b[c][r]) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

} // namespace engine
