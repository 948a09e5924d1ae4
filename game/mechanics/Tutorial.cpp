/*
 * Moves the object along a line renderer's positions over and over, one coroutine per leg.
 * MoveSequence walks toward the current position; on arrival GetNewWaypoint picks the next index
 * and starts a fresh sequence while the old one runs out. Start refuses an empty path, because the
 * distance lookup needs a position to read.
 */
#include "game/mechanics/Tutorial.h"

#include "engine/co/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// Where the hand reappears after the last point, relative to the first: a visible restart.
constexpr glm::vec3 kRestartShift{0.4f, 0, 0};

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 delta = to - from;
    float length = glm::length(delta);
    // Returning `to` when the step covers the rest avoids overshoot; the zero test keeps the
    // division defined even for a negative maxStep.
    return length <= maxStep || length == 0 ? to : from + delta / length * maxStep;
}
} // namespace

void Tutorial::Reflect(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("minDistance", minDistance);
    v.Field("lineRenderer", lineRenderer);
    v.Field("waypoint", waypoint);
    v.Field("currentWaypoint", currentWaypoint);
    v.Field("isStop", isStop);
}

void Tutorial::Start() {
    if (!lineRenderer || lineRenderer->positionCount() == 0) {
        engine::Log::Error("Tutorial on {0}: lineRenderer has no path positions", gameObject()->name());
        return;
    }
    StartCoroutine(MoveSequence());
}

float Tutorial::DistanceToWaypoint() const {
    return glm::distance(transform()->position(), lineRenderer->GetPosition(currentWaypoint));
}

engine::Co Tutorial::MoveSequence() {
    float d = DistanceToWaypoint();
    while (d > minDistance) {
        // Measured before the move, so an arrival is noticed one frame later; the small value left
        // in d then ends this loop.
        d = DistanceToWaypoint();
        if (!isStop) {
            glm::vec3 target = lineRenderer->GetPosition(currentWaypoint);
            transform()->SetPosition(
                MoveTowards(transform()->position(), target, speed * engine::Time::deltaTime()));
        }
        if (d <= minDistance) {
            GetNewWaypoint();
        }
        co_await engine::NextFrame();
    }
}

void Tutorial::GetNewWaypoint() {
    ++currentWaypoint;
    if (currentWaypoint >= lineRenderer->positionCount()) {
        // With three positions, index 3 wraps to 0. The shift must stay longer than minDistance,
        // or the new sequence would end before its first step.
        transform()->SetPosition(lineRenderer->GetPosition(0) + kRestartShift);
        currentWaypoint = 0;
    }
    StartCoroutine(MoveSequence());
}

} // namespace game
