/*
 * Turns sparse points into smooth lines in two ways. SmoothLine interpolates x, y and z on three
 * animation curves and returns plain points that still include each input point. Both
 * GetBezierCurvePoints overloads instead build a flat x-y Bezier path and sample it into a vertex
 * path with the class's shared constants. The class keeps no state, so calls do not affect each
 * other.
 */
#include "game/paths/CurveLineSmoother.h"

#include "engine/anim/AnimationCurve.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace game {

namespace {

int StepsBetween(const glm::vec3& a, const glm::vec3& b, float segmentSize) {
    if (!(segmentSize > 0.0f))
        return 0;
    // Points 1.0 apart with a segment size of 0.25 give 4 steps, which the caller turns into 3
    // inner points.
    const float steps = std::floor(glm::distance(a, b) / segmentSize);
    // Written as a negated comparison so that NaN takes the cap too; casting NaN or a huge float
    // to int would be undefined.
    if (!(steps < static_cast<float>(CurveLineSmoother::kMaxStepsPerStretch))) {
        return CurveLineSmoother::kMaxStepsPerStretch;
    }
    return static_cast<int>(steps);
}

} // namespace

std::vector<glm::vec3> CurveLineSmoother::SmoothLine(std::span<const glm::vec3> inputPoints,
                                                     float segmentSize) {
    std::array<engine::AnimationCurve, 3> curves;
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            curves[static_cast<size_t>(axis)].AddKey(static_cast<float>(i), inputPoints[i][axis]);
        }
    }
    // Tangents depend on the neighbouring keys, so they are smoothed only once all keys are in.
    for (auto& curve : curves) {
        for (int k = 0; k < curve.length(); ++k)
            curve.SmoothTangents(k, 0.0f);
    }
    std::vector<glm::vec3> output;
    output.reserve(inputPoints.size());
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        output.push_back(inputPoints[i]);
        if (i + 1 == inputPoints.size())
            break;
        const int n = StepsBetween(inputPoints[i], inputPoints[i + 1], segmentSize);
        for (int j = 1; j < n; ++j) {
            // Key times are point indices: with i = 2, j = 1 and n = 4 the curves are read at
            // 2.25.
            const float t = static_cast<float>(i) + static_cast<float>(j) / static_cast<float>(n);
            output.emplace_back(curves[0].Evaluate(t), curves[1].Evaluate(t), curves[2].Evaluate(t));
        }
    }
    return output;
}

ComplexPath CurveLineSmoother::GetBezierCurvePoints(std::span<const glm::vec3> points, engine::Transform* t) {
    ComplexPath path;
    path.Bezier.emplace(points, PathSpace::XY);
    path.Vertex.emplace(*path.Bezier, MaxAngleError, MinVertexDistance, kAccuracy, t);
    path.OriginalPoints.assign(points.begin(), points.end());
    path.VertexTransform = t;
    return path;
}

VertexPath CurveLineSmoother::GetBezierCurvePoints(std::span<const engine::Ref<engine::Transform>> transforms,
                                                   engine::Transform* t) {
    std::vector<glm::vec3> positions;
    positions.reserve(transforms.size());
    for (const auto& transform : transforms) {
        if (transform)
            positions.push_back(transform->position());
    }
    const BezierPath bezier(positions, PathSpace::XY);
    return VertexPath(bezier, MaxAngleError, MinVertexDistance, kAccuracy, t);
}

} // namespace game
