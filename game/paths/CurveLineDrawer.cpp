/*
 * Turns pointer movement into a line, one UpdateDraw call at a time. Each call intersects a screen
 * ray with the plane and moves a provisional tail point there; Commit fixes that tail, and the
 * next sampled call adds a new one. isNewPoint tells whether an uncommitted tail exists, and
 * IsDrawing whether a line has begun. FinishDrawing leaves IsDrawing set, so ClearAll must run
 * before another line can start from startPos.
 */
#include "game/paths/CurveLineDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include "game/paths/CurvedLineRenderer.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {
// Rays closer to parallel than this never reach the plane in a usable place.
constexpr float kParallelDot = 1e-6f;
} // namespace

std::optional<float> CurveLineDrawer::Plane::Raycast(const engine::Ray& r) const {
    const float along = glm::dot(r.direction, normal);
    if (std::abs(along) < kParallelDot)
        return std::nullopt;
    // From an origin at z = -10 looking along +z, the plane z = 0 gives (0 + 10) / 1 = 10. A plane
    // behind the origin gives a negative distance, which the callers reject.
    return (distance - glm::dot(r.origin, normal)) / along;
}

void CurveLineDrawer::Reflect(engine::FieldVisitor& v) {
    v.Field("curveLineRenderer", curveLineRenderer);
    v.Field("drawCamera", drawCamera);
    v.Field("smoothFactor", smoothFactor);
    v.Field("minimumGap", minimumGap);
    v.Field("isAbleToDraw", isAbleToDraw);
    v.Field("startPos", startPos);
    v.Field("pathMaker", pathMaker);
    v.Method("SetDrawValid", [this](bool valid) { SetDrawValid(valid); });
    v.Method("UpdateDraw", [this] { UpdateDraw(); });
    v.Method("FinishDrawing", [this] { FinishDrawing(); });
    v.Method("ClearAll", [this] { ClearAll(); });
}

void CurveLineDrawer::Start() {
    plane = Plane{};
}

engine::Camera* CurveLineDrawer::DrawCamera() const {
    return drawCamera ? drawCamera.get() : engine::Camera::main();
}

std::optional<glm::vec3> CurveLineDrawer::PlanePoint(glm::vec2 screen) const {
    const engine::Camera* camera = DrawCamera();
    if (!camera)
        return std::nullopt;
    const engine::Ray r = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    const auto distance = plane.Raycast(r);
    if (!distance || *distance <= 0.0f)
        return std::nullopt;
    return r.GetPoint(*distance);
}

bool CurveLineDrawer::CastRay() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // A touch that is not moving yields no sample, so the marker and the tail stay where they
        // are and the stored ray is left unchanged.
        if (touch.phase != engine::TouchPhase::Moved)
            return false;
        const engine::Camera* camera = DrawCamera();
        if (!camera)
            return false;
        ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
    }
    const auto distance = plane.Raycast(ray);
    if (!distance || *distance <= 0.0f)
        return false;
    enter = *distance;
    return true;
}

void CurveLineDrawer::UpdateDraw() {
    CurvedLineRenderer* line = curveLineRenderer.get();
    if (!line) {
        // UpdateDraw runs every frame of a gesture, so the flag keeps the error to one log entry.
        if (!reportedMissingRenderer_) {
            reportedMissingRenderer_ = true;
            engine::Log::Error(
                "CurveLineDrawer on '{0}': field 'curveLineRenderer' is not set; nothing is drawn", name());
        }
        return;
    }
    if (!IsDrawing) {
        IsDrawing = true;
        line->ClearAllPoints();
        line->AddPoint(startPos);
        // The start is the line's first committed point: thinning counts from it.
        lastSavedPoint = startPos;
        lastUpdateTime = engine::Time::time();
    }
    if (!CastRay())
        return;
    hitPoint = ray.GetPoint(enter) + DrawPointOffset;
    if (pathMaker)
        pathMaker->transform()->SetPosition(hitPoint);
    // Tested after the marker has moved, so the marker follows the finger even while drawing is
    // not allowed.
    if (!isAbleToDraw)
        return;
    if (!isNewPoint) {
        isNewPoint = true;
        line->AddPoint(hitPoint);
    }
    line->UpdateTailPoint(hitPoint);
    // Both conditions must hold. With the defaults, a tail 0.05 away from the last committed point
    // stays provisional however long it waits, and a fast finger still waits 0.1 seconds between
    // points.
    if (engine::Time::time() >= lastUpdateTime + smoothFactor &&
        glm::distance(lastSavedPoint, hitPoint) >= minimumGap) {
        Commit();
    }
}

// Fixes the tail at its current position by no longer treating it as movable. The renderer is used
// without a null test, so callers must have checked it first.
void CurveLineDrawer::Commit() {
    isNewPoint = false;
    lastUpdateTime = engine::Time::time();
    lastSavedPoint = hitPoint;
    curveLineRenderer->UpdatePoints();
}

void CurveLineDrawer::FinishDrawing() {
    CurvedLineRenderer* line = curveLineRenderer.get();
    if (!IsDrawing || !line)
        return;
    // The last tail is committed even when it is too recent or too close for UpdateDraw, and
    // before the callback so that the path includes it.
    if (isNewPoint)
        Commit();
    if (OnFinishDrawing)
        OnFinishDrawing(line->ComplexPath());
}

void CurveLineDrawer::ClearAll() {
    if (CurvedLineRenderer* line = curveLineRenderer.get())
        line->ClearAllPoints();
    // The flags are reset even without a renderer; the next UpdateDraw sets the last point and
    // time afresh.
    IsDrawing = false;
    isNewPoint = false;
}

} // namespace game
