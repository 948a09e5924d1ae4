/*
 * Builds a chain of cubic segments through the anchors and evaluates it. The constructor lays out
 * anchors with placeholder controls, then AutoSetControls moves the controls in place, relying on
 * anchor a sitting at index 3a. Evaluate and EstimateSegmentLength both read a segment through
 * GetPointsInSegment, so that layout is the one thing they all share.
 */
#include "game/paths/bezier/BezierPath.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

// Shorter vectors have no usable direction (repeated anchors).
constexpr float kMinDirectionLength = 1e-6f;

glm::vec3 DirectionOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : glm::vec3(0.0f);
}

} // namespace

BezierPath::BezierPath(std::span<const glm::vec3> anchors, PathSpace space) : space_(space) {
    if (anchors.empty())
        return;
    // Four anchors need 4 * 3 - 2 = 10 points. The early return above also keeps this unsigned
    // subtraction from wrapping on an empty input.
    points_.reserve(anchors.size() * 3 - 2);
    for (size_t i = 0; i < anchors.size(); ++i) {
        glm::vec3 anchor = anchors[i];
        if (space_ == PathSpace::XY)
            anchor.z = 0.0f;
        if (i > 0) {
            points_.push_back(anchor); // controls are placed by AutoSetControls
            points_.push_back(anchor);
        }
        points_.push_back(anchor);
    }
    AutoSetControls();
}

void BezierPath::AutoSetControls() {
    const int anchors = NumAnchors();
    if (anchors < 2)
        return;
    auto at = [this](int index) -> glm::vec3& { return points_[static_cast<size_t>(index)]; };
    for (int a = 1; a < anchors - 1; ++a) {
        const glm::vec3 anchor = at(a * 3);
        const glm::vec3 toPrevious = at((a - 1) * 3) - anchor;
        const glm::vec3 toNext = at((a + 1) * 3) - anchor;
        // With the previous anchor to the left and the next one straight up, the difference is (0,
        // 1) - (-1, 0) = (1, 1), a diagonal tangent. If both neighbours lie in the same direction
        // it is zero, and both controls fall on the anchor.
        const glm::vec3 tangent = DirectionOrZero(DirectionOrZero(toNext) - DirectionOrZero(toPrevious));
        at(a * 3 - 1) = anchor - tangent * glm::length(toPrevious) * kAutoControlSpacing;
        at(a * 3 + 1) = anchor + tangent * glm::length(toNext) * kAutoControlSpacing;
    }
    const int last = (anchors - 1) * 3;
    // With two anchors there is no inner anchor to supply the controls that the averages below
    // use.
    if (anchors == 2) {
        at(1) = at(0) + (at(3) - at(0)) / 3.0f;
        at(2) = at(3) + (at(0) - at(3)) / 3.0f;
        return;
    }
    // Must follow the loop, which sets the neighbouring anchors' controls at 2 and last - 2.
    at(1) = (at(0) + at(2)) * 0.5f;
    at(last - 1) = (at(last) + at(last - 2)) * 0.5f;
}

std::array<glm::vec3, 4> BezierPath::GetPointsInSegment(int segment) const {
    const size_t first = static_cast<size_t>(segment) * 3;
    return {points_[first], points_[first + 1], points_[first + 2], points_[first + 3]};
}

glm::vec3 BezierPath::Evaluate(int segment, float t) const {
    const auto [a, b, c, d] = GetPointsInSegment(segment);
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

float BezierPath::EstimateSegmentLength(int segment) const {
    const auto [a, b, c, d] = GetPointsInSegment(segment);
    // A chord of 3 and a control polygon of 5 give an estimate of 4.
    const float net = glm::distance(a, b) + glm::distance(b, c) + glm::distance(c, d);
    return (glm::distance(a, d) + net) * 0.5f;
}

} // namespace game
