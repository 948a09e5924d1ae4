#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include "game/paths/ComplexPath.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace game {

// Builds the smooth lines of curve drawing and path authoring.
class CurveLineSmoother {
public:
    // Vertex sampling of every smoothed path: degrees, world units.
    static constexpr float MaxAngleError = 4.0f;
    static constexpr float MinVertexDistance = 0.1f;
    // Sampling accuracy of every smoothed path (see PathSplitter).
    static constexpr float kAccuracy = 10.0f;
    // Bounds the interpolated points between two input points (a tiny segment size).
    static constexpr int kMaxStepsPerStretch = 10000;

    // The input points with points interpolated between neighbours on smooth curves of x, y and z
    // over the point index (tangents the mean of the slopes to the neighbours, one-sided at the
    // ends): a stretch of length L gets floor(L / segmentSize) - 1 inner points at equal steps of
    // curve time, so stretches shorter than two segment sizes get none. A segment size that is
    // not a positive number interpolates nothing.
    static std::vector<glm::vec3> SmoothLine(std::span<const glm::vec3> inputPoints, float segmentSize);

    // The open Bezier path in x-y space through the points, sampled into a vertex path in the
    // space of `t` (MaxAngleError, MinVertexDistance, kAccuracy).
    static ComplexPath GetBezierCurvePoints(std::span<const glm::vec3> points, engine::Transform* t);
    // The same through the world positions of the transforms (missing ones are skipped); the
    // vertex path alone.
    static VertexPath GetBezierCurvePoints(std::span<const engine::Ref<engine::Transform>> transforms,
                                           engine::Transform* t);
};

} // namespace game
