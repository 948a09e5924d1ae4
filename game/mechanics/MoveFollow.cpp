/*
 * Each frame places the object at the pointer's world point and sets its tilt from the running
 * time. Without a camera or pointer point it stays put.
 */
#include "game/mechanics/MoveFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include "game/mechanics/PointerWorldPoint.h"

#include <cmath>

namespace game {

namespace {
constexpr float kSwingDegrees = 10.0f;
}

void MoveFollow::Reflect(engine::FieldVisitor& v) {
    v.Field("rotateSpeed", rotateSpeed);
}

float MoveFollow::PingPongAngle(float t) {
    // One full wiggle spans 20 units of t: 13 gives 10 - |13 - 10| = 7 degrees, and 25 wraps to 5.
    float phase = std::fmod(std::fabs(t), 2 * kSwingDegrees);
    return kSwingDegrees - std::fabs(phase - kSwingDegrees);
}

void MoveFollow::Update() {
    engine::Camera* camera = engine::Camera::main();
    auto pointer = PointerWorldPoint();
    if (!camera || !pointer)
        return;
    float z = camera->transform()->position().z + camera->nearClipPlane;
    transform()->SetPosition({pointer->x, pointer->y, z});
    transform()->SetEulerAngles({0, 0, PingPongAngle(engine::Time::time() * rotateSpeed)});
}

} // namespace game
