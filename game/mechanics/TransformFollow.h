#pragma once

#include "game/mechanics/Vector3Axis.h"
#include "game/stage/TransformFollowBase.h"

namespace game {

// Trails Target + Offset on the chosen axes, closing Stickiness of the gap each fixed step (All:
// snaps exactly). YZ follows x only, as X does.
class TransformFollow : public TransformFollowBase {
public:
    Vector3Axis FollowAxis = Vector3Axis::All;
    float Stickiness = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

private:
    glm::vec3 AimPoint(glm::vec3 own, glm::vec3 target);
};

} // namespace game
