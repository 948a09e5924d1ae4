#pragma once

#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

namespace engine {

// A transform seen by 2D physics: x, y and the angle (radians) of its x axis in the xy plane.
glm::vec3 PoseOf(const Transform& transform);
// The angle PoseOf gives a transform of this world rotation.
float AngleOf(const glm::quat& worldRotation);
// A root turned about z alone, as 2D objects are: its pose is set outright (PlaceFlatRoot).
bool IsFlatRoot(const Transform& transform);
// Moves a flat root to the 2D position (keeping z) and, unless null, to the rotation.
void PlaceFlatRoot(Transform& transform, glm::vec2 position, const glm::quat* rotation);
// The rotation about z by the angle of this cosine and sine (Box2D keeps both for every body),
// without trigonometry.
glm::quat TurnAboutZ(float cosine, float sine);
// Moves the transform to the 2D position (keeping z) and turns it about the world z axis until
// its x axis has the angle; rotations about x and y are kept.
void MoveTransform(Transform& transform, glm::vec2 position, float angle);
// The same for a transform whose angle is already known (PoseOf(transform).z).
void MoveTransform(Transform& transform, glm::vec2 position, float angle, float currentAngle);
// The body frame of a pose (translation and z rotation), and its inverse.
glm::mat4 PoseMatrix(glm::vec3 pose);
glm::mat4 InversePoseMatrix(glm::vec3 pose);
// Equal as maps of the xy plane (z is ignored).
bool SameIn2D(const glm::mat4& a, const glm::mat4& b, float tolerance);

} // namespace engine
