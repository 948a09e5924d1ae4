/*
 * Maintains a list of point transforms and derives the way points shown on the line from it.
 * AddPoint grows the list and UpdatePoints recomputes the way points from the list's current
 * positions, whereas Refresh only corrects the depth of those already computed. Both end in
 * ShowWayPoints, which hands the result to the line if there is one.
 */
#include "game/paths/PathMakerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "game/core/Constants.h"
#include "game/paths/CurveLineDrawer.h"
#include "game/paths/CurveLineSmoother.h"

#include <cmath>
#include <string>

namespace game {

void PathMakerController::Reflect(engine::FieldVisitor& v) {
    v.Field("LineRenderer", LineRenderer);
    v.Field("ListTransforms", ListTransforms);
    v.Field("WayPoints", WayPoints);
    v.Field("Body", Body);
    v.Method("UpdatePoints", [this] { UpdatePoints(); });
    v.Method("Refresh", [this] { Refresh(); });
}

void PathMakerController::Update() {
    if (!IsEditingLevel)
        return;
    const glm::vec3 own = transform()->position();
    transform()->SetPosition({0.0f, 0.0f, own.z});
    // Destroyed points go first, because UpdatePoints picks its case by the size of the list.
    std::erase_if(ListTransforms, [](const engine::Ref<engine::Transform>& t) { return !t; });
    if (LineRenderer)
        UpdatePoints();
}

void PathMakerController::AddPoint(const glm::vec3& point) {
    if (ListTransforms.empty()) {
        if (!Body) {
            engine::Log::Error(
                "PathMakerController on '{0}': field 'Body' is not set; the path starts at the "
                "controller",
                name());
            Body = transform();
        }
        ListTransforms.emplace_back(Body.get());
    }
    // Body already holds index 0, so the first point added is named "Point 1".
    auto* child = engine::GameObject::Create("Point " + std::to_string(ListTransforms.size()), transform());
    glm::vec3 at = point;
    // The outer abs accepts both 180 and -180 degrees; a point at (2, 3) is then placed at (-2,
    // -3).
    if (std::abs(std::abs(transform()->eulerAngles().z) - 180.0f) < Constants::EPSILON) {
        at.x = -at.x;
        at.y = -at.y;
    }
    child->transform()->SetPosition(at);
    ListTransforms.emplace_back(child->transform());
    if (LineRenderer)
        UpdatePoints();
}

void PathMakerController::UpdatePoints() {
    WayPoints.clear();
    if (ListTransforms.size() > 2) {
        WayPoints = CurveLineSmoother::GetBezierCurvePoints(ListTransforms, Body.get()).localPoints();
        // The whole offset is added here, x and y included, while Refresh sets z alone.
        for (auto& p : WayPoints) {
            if (std::abs(p.z) < Constants::EPSILON)
                p += CurveLineDrawer::DrawPointOffset;
        }
    } else if (ListTransforms.size() == 2 && ListTransforms[0] && ListTransforms[1]) {
        WayPoints = {ListTransforms[0]->position(), ListTransforms[1]->position()};
    } else if (Body) {
        WayPoints = {Body->position()};
    }
    ShowWayPoints();
}

void PathMakerController::Refresh() {
    const float depth = CurveLineDrawer::DrawPointOffset.z;
    for (auto& p : WayPoints) {
        if (std::abs(p.z - depth) > Constants::EPSILON)
            p.z = depth;
    }
    ShowWayPoints();
}

void PathMakerController::ShowWayPoints() {
    if (LineRenderer)
        LineRenderer->SetPositions(WayPoints);
}

} // namespace game
