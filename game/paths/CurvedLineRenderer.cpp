/*
 * Keeps a list of drawn points and mirrors it onto a line. AddPoint and UpdateTailPoint change the
 * list and the line's vertices directly, which is cheap enough while a stroke grows; UpdatePoints
 * then rebuilds the vertices as a smoothed curve from the list alone. Line() is the shared way to
 * the renderer, and the point list is kept up to date even when there is none. Awake and Update
 * touch only the material's texture scale and offset.
 */
#include "game/paths/CurvedLineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "game/core/Constants.h"
#include "game/paths/CurveLineDrawer.h"
#include "game/paths/CurveLineSmoother.h"

#include <glm/common.hpp>

#include <cmath>

namespace game {

void CurvedLineRenderer::Reflect(engine::FieldVisitor& v) {
    v.Field("lineSegmentSize", lineSegmentSize);
    v.Field("lineAlignedPoints", lineAlignedPoints);
    v.Field("lineRenderer", lineRenderer);
    v.Field("texOffsetMoveSpeed", texOffsetMoveSpeed);
    v.Field("texOffset", texOffset);
    v.Method("UpdatePoints", [this] { UpdatePoints(); });
    v.Method("ClearAllPoints", [this] { ClearAllPoints(); });
    v.Method("SetLineAlpha", [this](float a) { SetLineAlpha(a); });
}

engine::LineRenderer* CurvedLineRenderer::Line() {
    if (!lineRenderer)
        lineRenderer = GetComponent<engine::LineRenderer>();
    // Line() runs every frame from Update, so the flag keeps a missing renderer from logging more
    // than once per object.
    if (!lineRenderer && !reportedMissingLine_) {
        reportedMissingLine_ = true;
        engine::Log::Error(
            "CurvedLineRenderer on '{0}': field 'lineRenderer' is not set and the object has no "
            "LineRenderer; nothing is drawn",
            name());
    }
    return lineRenderer.get();
}

void CurvedLineRenderer::Awake() {
    engine::LineRenderer* line = Line();
    if (!line)
        return;
    // A start width of 0.25 with a multiplier of 2 makes 0.5, so the texture scale along the line
    // becomes 2. The negated test below also stops a NaN width before the division.
    const float width = line->startWidth * line->widthMultiplier;
    if (!(width > 0.0f)) {
        engine::Log::Error("CurvedLineRenderer on '{0}': the line's start width is {1}; its texture is not "
                           "repeated per width",
                           name(), width);
        return;
    }
    line->material()->SetMainTextureScale({1.0f / width, 1.0f});
}

// Wrapping works below zero as well: an offset of 0.1 less a speed of 0.15 is -0.05, which fract
// turns into 0.95.
void CurvedLineRenderer::Update() {
    engine::LineRenderer* line = Line();
    if (!line)
        return;
    // The texture repeats, so whole offsets change nothing: wrapping keeps the float precise.
    texOffset = glm::fract(texOffset - texOffsetMoveSpeed);
    line->material()->SetMainTextureOffset(texOffset);
}

void CurvedLineRenderer::AddPoint(const glm::vec3& position) {
    lineAlignedPoints.push_back(position);
    if (engine::LineRenderer* line = Line())
        line->positions.push_back(position);
}

// The two lists are checked separately because after smoothing the line usually holds a different
// number of vertices than lineAlignedPoints; only their last entries correspond.
void CurvedLineRenderer::UpdateTailPoint(const glm::vec3& pos) {
    if (!lineAlignedPoints.empty())
        lineAlignedPoints.back() = pos;
    engine::LineRenderer* line = Line();
    if (line && !line->positions.empty())
        line->positions.back() = pos;
}

void CurvedLineRenderer::UpdatePoints() {
    std::vector<glm::vec3> vertices;
    // Three or more points take the Bezier route; with fewer, the path record carries no Bezier or
    // vertex path, so readers of ComplexPath() must check before using them.
    if (lineAlignedPoints.size() > 2) {
        complexPath_ = CurveLineSmoother::GetBezierCurvePoints(lineAlignedPoints, transform());
        // This copies the points, so the depth change and the move below leave the stored path as
        // it was sampled.
        vertices = complexPath_.Vertex->localPoints();
    } else {
        complexPath_ = game::ComplexPath{};
        complexPath_.OriginalPoints = lineAlignedPoints;
        complexPath_.VertexTransform = transform();
        vertices = CurveLineSmoother::SmoothLine(lineAlignedPoints, lineSegmentSize);
    }
    // The Bezier route flattens z to 0 and the other keeps the input's z, so both are brought to
    // one depth here.
    const float depth = CurveLineDrawer::DrawPointOffset.z;
    for (auto& vertex : vertices) {
        if (std::abs(vertex.z - depth) > Constants::EPSILON)
            vertex.z = depth;
    }
    if (engine::LineRenderer* line = Line())
        line->SetPositions(std::move(vertices));
}

void CurvedLineRenderer::ClearAllPoints() {
    lineAlignedPoints.clear();
    complexPath_ = game::ComplexPath{};
    if (engine::LineRenderer* line = Line())
        line->SetPositionCount(0);
}

void CurvedLineRenderer::SetLineAlpha(float a) {
    engine::LineRenderer* line = Line();
    if (!line)
        return;
    // The end colour is overwritten too, so a gradient between start and end is lost.
    engine::Color color = line->startColor;
    color.a = a;
    line->SetColors(color, color);
}

} // namespace game
