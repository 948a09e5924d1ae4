#include "Pose2D.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

glm::vec3 PoseOf(const Transform& transform) {
    glm::vec3 p = transform.position();
    glm::vec3 right = transform.right();
    return {p.x, p.y, std::atan2(right.y, right.x)};
}

void MoveTransform(Transform& transform, glm::vec2 position, float angle) {
    MoveTransform(transform, position, angle, PoseOf(transform).z);
}

void MoveTransform(Transform& transform, glm::vec2 position, float angle, float currentAngle) {
    glm::vec3 p = transform.position();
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
