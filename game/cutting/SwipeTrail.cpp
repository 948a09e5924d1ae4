/*
 * Samples the object's position once per frame and passes the recent samples to a line renderer.
 * LateUpdate first drops what is too old, then adds or refreshes the newest point, then publishes
 * the result. Enabling the component empties both the record and the drawn line.
 */
#include "game/cutting/SwipeTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include <vector>

namespace game {

void SwipeTrail::Reflect(engine::FieldVisitor& v) {
    v.Field("time", time);
    v.Field("minVertexDistance", minVertexDistance);
}

void SwipeTrail::OnEnable() {
    points_.clear();
    Publish();
}

void SwipeTrail::LateUpdate() {
    double now = engine::Time::timeAsDouble();
    if (engine::Input::GetMouseButtonDown(0)) {
        points_.clear(); // the marker jumped to the new press: no line across the screen
    }
    // New times go in at the back, so the front is the oldest point and the loop can stop at the
    // first fresh one.
    while (!points_.empty() && now - points_.front().at > time) {
        points_.pop_front();
    }
    glm::vec3 here = transform()->position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    } else {
        points_.back().at = now; // the head stays fresh while the finger rests
    }
    Publish();
}

void SwipeTrail::Publish() {
    // Without a line renderer the points are still recorded, just not drawn.
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) {
        return;
    }
    std::vector<glm::vec3> positions;
    positions.reserve(points_.size());
    for (const Point& p : points_) {
        positions.push_back(p.position);
    }
    line->useWorldSpace = true;
    line->SetPositions(std::move(positions));
}

} // namespace game
