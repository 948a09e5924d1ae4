/*
 * Runs an endless coroutine that picks a small angle, turns to it and turns back. Sway chooses the
 * two end rotations and awaits Turn for each leg, which advances by frame time.
 */
#include "game/mechanics/PingPongRotation.h"

#include "engine/co/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
constexpr float kMaxSwayDegrees = 2.0f;

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way.
    if (glm::dot(a, b) < 0)
        b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}
} // namespace

void PingPongRotation::Reflect(engine::FieldVisitor& v) {
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("rotationTime", rotationTime);
}

void PingPongRotation::Start() {
    StartCoroutine(Sway());
}

engine::Co PingPongRotation::Sway() {
    for (;;) {
        // The integer range excludes 2, so this is an even choice of side; the next line scales
        // it, for example -2 * 0.6 = -1.2 degrees.
        float direction = engine::Random::Range(0, 2) == 0 ? -kMaxSwayDegrees : kMaxSwayDegrees;
        float angle = direction * engine::Random::value();
        glm::quat start = transform()->rotation();
        glm::quat end = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
        co_await Turn(start, end);
        co_await Turn(end, start);
    }
}

// With a time of 1 and frames of 0.25 it draws fractions 0, 0.25, 0.5 and 0.75, then waits one
// extra frame.
engine::Co PingPongRotation::Turn(glm::quat from, glm::quat to) {
    // A non-positive time would never advance: take one frame at the start rotation.
    float duration = rotationTime > 0 ? rotationTime : 0.0f;
    float elapsed = 0;
    do {
        transform()->SetRotation(Nlerp(from, to, duration > 0 ? elapsed / duration : 0.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    } while (elapsed < duration);
    co_await engine::NextFrame();
}

} // namespace game
