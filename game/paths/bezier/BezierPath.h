#pragma once

#include "game/paths/bezier/PathSpace.h"

#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <vector>

namespace game {

// An open chain of cubic Bezier segments through anchor points, with automatic control points.
// Points are stored anchor, control, control, anchor, ...: segment i runs from anchor i to
// anchor i + 1 with the two controls between them. The path is immutable once built.
//
// Automatic controls: an inner anchor's two controls lie on one line through it, along the
// bisector of the directions to its neighbours, each at kAutoControlSpacing of the distance to
// the neighbour on its side; an end anchor's control lies halfway to the neighbour's near control
// (a third of the way to the neighbour on a two-anchor path, which makes it straight).
class BezierPath {
public:
    static constexpr float kAutoControlSpacing = 0.3f;

    BezierPath() = default;
    // In XY space the anchors' z is dropped. Fewer than two anchors give a path without segments
    // (a single anchor is a point path).
    explicit BezierPath(std::span<const glm::vec3> anchors, PathSpace space = PathSpace::XY);

    PathSpace space() const { return space_; }
    int NumAnchors() const { return static_cast<int>((points_.size() + 2) / 3); }
    int NumSegments() const { return NumAnchors() > 1 ? NumAnchors() - 1 : 0; }
    // Anchors and controls in storage order.
    const std::vector<glm::vec3>& points() const { return points_; }
    glm::vec3 GetAnchor(int index) const { return points_[static_cast<size_t>(index) * 3]; }
    // Anchor, control, control, anchor of a segment (0 <= segment < NumSegments()).
    std::array<glm::vec3, 4> GetPointsInSegment(int segment) const;

    // The point at parameter t (0..1) of a segment.
    glm::vec3 Evaluate(int segment, float t) const;
    // A cheap length estimate: the mean of the chord and the control polygon's length.
    float EstimateSegmentLength(int segment) const;

private:
    void AutoSetControls();

    std::vector<glm::vec3> points_;
    PathSpace space_ = PathSpace::XY;
};

} // namespace game
