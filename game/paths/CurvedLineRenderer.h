#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

#include "game/paths/ComplexPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

// Shows a hand-drawn curve on a LineRenderer: the committed points (plus a live tail point) are
// kept in lineAlignedPoints, and UpdatePoints replaces the line's vertices by a smoothed curve
// through them, forced to the drawing depth (CurveLineDrawer::DrawPointOffset.z). Points added
// after that are appended to the smoothed vertices, so the tail runs straight from the curve's end.
// The line's texture repeats once per line width and crawls along the line every frame.
class CurvedLineRenderer : public engine::Behaviour {
public:
    // Spacing of interpolated points for lines of two points (world units).
    float lineSegmentSize = 0.15f;
    std::vector<glm::vec3> lineAlignedPoints;
    // The line driven; this object's own LineRenderer when not set.
    engine::Ref<engine::LineRenderer> lineRenderer;
    // Texture offset change per frame (not scaled by frame time).
    glm::vec2 texOffsetMoveSpeed{0.15f, 0.0f};
    glm::vec2 texOffset{0.0f, 0.0f};

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // The last smoothed path of the line: with three points or more its Bezier and vertex paths,
    // with fewer only its points; empty once the points are cleared.
    const game::ComplexPath& ComplexPath() const { return complexPath_; }

    void AddPoint(const glm::vec3& position);
    // Moves the last point (the live tail) of the line and of lineAlignedPoints; nothing without points.
    void UpdateTailPoint(const glm::vec3& pos);
    void UpdatePoints();
    void ClearAllPoints();
    // Start and end colour become the start colour with alpha a.
    void SetLineAlpha(float a);

private:
    engine::LineRenderer* Line();

    game::ComplexPath complexPath_;
    bool reportedMissingLine_ = false;
};

} // namespace game
