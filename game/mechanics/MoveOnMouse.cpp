/*
 * Casts a ray from the camera through the pointer each frame, meets it with a horizontal plane and
 * moves the object by the change in the hit point. lastPos carries the hit from one step to the
 * next.
 */
#include "game/mechanics/MoveOnMouse.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

void MoveOnMouse::Reflect(engine::FieldVisitor& v) {
    v.Field("movePos", movePos);
    v.Field("nextPos", nextPos);
    v.Field("distance", distance);
    v.Field("moveEase", moveEase);
    v.Field("IsAuto", IsAuto);
    v.Field("lastPos", lastPos);
    v.Field("delta", delta);
}

void MoveOnMouse::Start() {
    // Makes the first step's delta run from the object itself to the finger's point.
    lastPos = transform()->position();
}

void MoveOnMouse::Update() {
    if (IsAuto)
        UpdateMovePos(transform()->position(), true);
}

void MoveOnMouse::UpdateMovePos(glm::vec3 inPoint, bool withEase) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    planePoint = inPoint;
    glm::vec2 screen = engine::Input::mousePosition();
    ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    const glm::vec3 up(0, 1, 0);
    float denominator = glm::dot(ray.direction, up);
    // A ray parallel to the plane has no hit; leaving also avoids dividing by nearly zero.
    if (std::fabs(denominator) < std::numeric_limits<float>::epsilon()) {
        distance = 0;
        return;
    }
    // With the origin 10 above the plane and direction.y = -0.5, this is -10 / -0.5 = 20.
    distance = glm::dot(planePoint - ray.origin, up) / denominator;
    if (distance > 0)
        movePos = ray.GetPoint(distance);
    delta = movePos - lastPos;
    if (withEase) {
        glm::vec3 position = transform()->position();
        nextPos = position + delta;
        transform()->SetPosition(position + std::clamp(moveEase, 0.0f, 1.0f) * (nextPos - position));
    }
    lastPos = movePos;
}

} // namespace game
