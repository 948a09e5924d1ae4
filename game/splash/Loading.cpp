/*
 * Moves an object through a list of waypoints in one of two ways, chosen once in Start. The
 * straight way chains tweens: a finished tween starts a new Move for the next point. The other way
 * steps this object's own transform frame by frame in Follow, turning it through Turn when asked,
 * and on arrival goes through NextWaypoint, which starts Follow again. Both share currentWaypoint_
 * and speed_, and both index the list unchecked, so a starting index set through Reflect must lie
 * inside it.
 */
#include "game/splash/Loading.h"

#include "engine/co/Wait.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include "game/splash/SplashController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

void Loading::Reflect(engine::FieldVisitor& v) {
    v.Field("moveType", moveType);
    v.Field("rotationType", rotationType);
    v.Field("speed", speed_);
    v.Field("moveObject", moveObject);
    v.Field("isLookAt", isLookAt);
    v.Field("splashController", splashController);
    v.Field("minDistance", minDistance);
    v.Field("waypoint", waypoint);
    v.Field("currentWaypoint", currentWaypoint_);
    v.Field("isLoop", isLoop);
    v.Field("isStop", isStop);
}

void Loading::Start() {
    if (splashController) {
        // Replaces the speed set through Reflect: a load time of 6 gives 156.
        speed_ = splashController->loadTime * 26;
    }
    // Both coroutines read an element straight away, which an empty list does not have.
    if (waypoint.empty()) {
        return;
    }
    StartCoroutine(moveType == MoveType::Straight ? Move() : Follow());
}

engine::Co Loading::Move() {
    // Advances before picking the target, so from index 0 the first tween goes to waypoint[1]; the
    // index stops at the last element.
    if (currentWaypoint_ < static_cast<int>(waypoint.size()) - 1) {
        ++currentWaypoint_;
    }
    auto* target = waypoint[static_cast<size_t>(currentWaypoint_)].get();
    if (!moveObject || !target) {
        co_return;
    }
    engine::Tweens::LocalMove(moveObject->transform(), target->transform()->localPosition(), speed_)
        .OnComplete([this] { StartCoroutine(Move()); });
    co_return;
}

namespace {
// The shortest rotation that turns unit vector `from` onto unit vector `to`.
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    float d = glm::dot(from, to);
    // For opposite vectors 1 + d and the cross product both shrink to about zero, leaving nothing
    // to normalize, so a half turn about z stands in.
    if (d < -0.9999f) {
        return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1));
    }
    // From up to right, d is 0 and the cross product is (0, 0, -1), which normalizes to a turn of
    // -90 degrees about z.
    glm::vec3 axis = glm::cross(from, to);
    return glm::normalize(glm::quat(1 + d, axis.x, axis.y, axis.z));
}
} // namespace

void Loading::Turn(const glm::vec3& toWaypoint) {
    engine::Transform* t = transform();
    switch (rotationType) {
    case RotationType::Right: {
        // The local x axis ends up pointing away from the waypoint: one straight below gives 90
        // degrees. The slerp weight is capped at 1 so that a long frame cannot overshoot the goal.
        glm::vec3 away = -toWaypoint;
        float angle = glm::degrees(std::atan2(away.y, away.x));
        glm::quat goal = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
        t->SetLocalRotation(
            glm::slerp(t->localRotation(), goal, std::min(1.0f, speed_ * engine::Time::deltaTime())));
        break;
    }
    case RotationType::Left: {
        glm::vec3 away = -toWaypoint;
        if (glm::length(away) > 0) {
            glm::quat look = glm::quatLookAt(glm::normalize(away), glm::vec3(0, 1, 0));
            // Keeps only the w and z parts, which leaves a pure turn about z. If both are 0 there
            // is nothing to normalize, hence the identity.
            glm::quat zw(look.w, 0, 0, look.z);
            t->SetLocalRotation(glm::length(zw) > 0 ? glm::normalize(zw) : glm::quat(1, 0, 0, 0));
        }
        break;
    }
    case RotationType::Up:
        if (glm::length(toWaypoint) > 0) {
            t->SetLocalRotation(FromTo(glm::vec3(0, 1, 0), glm::normalize(toWaypoint)));
        }
        break;
    case RotationType::Down:
        break;
    }
}

engine::Co Loading::Follow() {
    for (;;) {
        auto* target = waypoint[static_cast<size_t>(currentWaypoint_)].get();
        if (!target) {
            co_return;
        }
        glm::vec3 here = transform()->localPosition();
        glm::vec3 there = target->transform()->localPosition();
        float distance = glm::length(there - here);
        if (!isStop) {
            if (isLookAt) {
                Turn(there - here);
            }
            float step = speed_ * engine::Time::deltaTime();
            // Lands exactly on the waypoint when the step would reach or pass it: with 5 left and
            // a step of 8 the object moves 5.
            glm::vec3 next =
                distance <= step || distance == 0 ? there : here + (there - here) / distance * step;
            transform()->SetLocalPosition(next);
        }
        // The distance was measured before the step, so a landing is normally noticed on the next
        // pass.
        if (distance <= minDistance) {
            NextWaypoint();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void Loading::NextWaypoint() {
    ++currentWaypoint_;
    if (currentWaypoint_ >= static_cast<int>(waypoint.size())) {
        currentWaypoint_ = 0;
        if (!isLoop) {
            // With zero speed the next Follow takes steps of length 0, so the object rests
            // although the index is back at 0.
            speed_ = 0;
            // This z is a quaternion component (the sine of half the angle for a turn about z),
            // not degrees. The 90 set below then holds, because Turn's slerp weight is now 0.
            if (rotationType == RotationType::Right && transform()->localRotation().z <= 0.70879f) {
                glm::vec3 e = transform()->localEulerAngles();
                transform()->SetLocalEulerAngles({e.x, e.y, 90});
            }
        }
    }
    StartCoroutine(Follow());
}

} // namespace game
