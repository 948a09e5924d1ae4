#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

// The tutorial hand: walks the positions of a line renderer in order, then jumps just right of the
// first one and walks on, forever, to show the gesture a level wants.
class Tutorial : public engine::Behaviour {
public:
    float speed = 4.0f;
    float minDistance = 0.1f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::Transform>> waypoint;
    int currentWaypoint = 0;
    bool isStop = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Co MoveSequence();
    void GetNewWaypoint();
    float DistanceToWaypoint() const;
};

} // namespace game
