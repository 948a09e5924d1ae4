/*
 * Moves the object toward Target plus Offset once per fixed step, either by a jump on all axes or
 * by covering a fraction of the gap to an aim point.
 */
#include "game/mechanics/TransformFollow.h"

#include <algorithm>

namespace game {

void TransformFollow::Reflect(engine::FieldVisitor& v) {
    v.Field("FollowAxis", FollowAxis);
    v.Field("Target", Target);
    v.Field("Stickiness", Stickiness);
    v.Field("Offset", Offset);
}

glm::vec3 TransformFollow::AimPoint(glm::vec3 own, glm::vec3 target) {
    switch (FollowAxis) {
    case Vector3Axis::Y:
        return {own.x, target.y, own.z};
    case Vector3Axis::Z:
        // FixedUpdate adds the whole Offset to the aim, so a leftover x or y would shift the
        // object again each step.
        Offset.x = 0;
        Offset.y = 0;
        return {own.x, own.y, target.z};
    case Vector3Axis::XY:
        return {target.x, target.y, own.z};
    case Vector3Axis::XZ:
        Offset.y = 0;
        return {target.x, own.y, target.z};
    default:
        return {target.x, own.y, own.z}; // X, and YZ
    }
}

void TransformFollow::FixedUpdate() {
    engine::Transform* target = Target;
    if (!target)
        return;
    if (FollowAxis == Vector3Axis::All) {
        transform()->SetPosition(target->position() + Offset);
        return;
    }
    glm::vec3 own = transform()->position();
    glm::vec3 aim = AimPoint(own, target->position());
    float stickiness = std::clamp(Stickiness, 0.0f, 1.0f);
    // At stickiness 0.5 a gap of 8 becomes 4, then 2; the clamp to 1 prevents overshoot.
    transform()->SetPosition(own + stickiness * (aim + Offset - own));
}

} // namespace game
