#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace game {

class BezierPath;

// A polyline sampled from a Bezier path (or given directly), with its points in the space of a
// transform: local points are the path's own coordinates and world points are those put through
// the transform (the identity when the path has none, or once the transform is destroyed).
//
// Time along the path is the travelled distance divided by the whole length: 0 at the first
// point, 1 at the last.
class VertexPath {
public:
    VertexPath() = default;
    // Samples `path` with PathSplitter's angle-error rule.
    VertexPath(const BezierPath& path, float maxAngleError, float minVertexDistance, float accuracy,
               engine::Transform* transform);
    // Straight segments through the points.
    VertexPath(std::vector<glm::vec3> localPoints, engine::Transform* transform);

    const std::vector<glm::vec3>& localPoints() const { return localPoints_; }
    int NumPoints() const { return static_cast<int>(localPoints_.size()); }
    float length() const { return length_; }
    engine::Transform* transform() const { return transform_.get(); }

    glm::vec3 GetPoint(int index) const;
    // The world point at a time (clamped to 0..1); the origin for an empty path.
    glm::vec3 GetPointAtTime(float time) const;
    // The time of the path's point nearest to a world point (the earliest one on a tie); 0 for a
    // path without length.
    float GetClosestTimeOnPath(const glm::vec3& worldPoint) const;
    // The same for a point given in the path's own coordinates.
    float GetClosestTimeOnPathLocal(const glm::vec3& localPoint) const;

private:
    void MeasureLengths();
    glm::vec3 ToWorld(const glm::vec3& local) const;

    std::vector<glm::vec3> localPoints_;
    std::vector<float> cumulativeLengths_; // distance from the first point to each point
    float length_ = 0.0f;
    engine::Ref<engine::Transform> transform_;
};

} // namespace game
