#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

#include <deque>

namespace game {

// The fading line left behind the swipe marker: the LineRenderer on the same object draws the
// world positions this object passed through in the last `time` seconds, oldest first (so the
// line's start width and colour are its tail). A new press starts a new trail.
class SwipeTrail : public engine::Behaviour {
public:
    float time = 0.25f;              // seconds a point stays on the trail (scaled game time)
    float minVertexDistance = 0.05f; // world units between recorded points

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void LateUpdate() override;

    int pointCount() const { return static_cast<int>(points_.size()); }

private:
    struct Point {
        glm::vec3 position;
        double at;
    };
    void Publish();

    std::deque<Point> points_;
};

} // namespace game
