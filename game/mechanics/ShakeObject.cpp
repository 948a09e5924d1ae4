/*
 * Jolts an object with random offsets around its resting pose, at full strength first and then
 * fading to nothing. A tap starts a coroutine that moves the object once a frame, and the shaking
 * flag, raised before the start and cleared at both of the coroutine's exits, keeps shakes from
 * overlapping.
 */
#include "game/mechanics/ShakeObject.h"

#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "game/stage/StageController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr float kAmplitude = 0.1f;
constexpr float kAngleLimit = 4.0f;

// Draws points from the enclosing cube until one falls inside the sphere, which spreads them
// evenly through it; about half the draws pass.
glm::vec3 InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                    engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

// Works from the saved p and r rather than the current pose, so offsets never add up into a drift.
void Jitter(engine::Transform& t, glm::vec3 p, glm::quat r, float amplitude, float angleLimit, bool is2D) {
    glm::vec3 position = p + amplitude * InsideUnitSphere();
    if (is2D)
        position.z = p.z;
    glm::vec3 axis = is2D ? glm::vec3(0, 0, 1) : glm::normalize(glm::vec3(1, 1, 1));
    float angle = engine::Random::Range(-angleLimit, angleLimit);
    t.SetPosition(position);
    t.SetRotation(r * glm::angleAxis(glm::radians(angle), axis));
}

} // namespace

void ShakeObject::Reflect(engine::FieldVisitor& v) {
    v.Field("ObjectToShake", ObjectToShake);
    v.Field("shaking", shaking);
}

void ShakeObject::OnMouseUpAsButton() {
    if (StageController::Instance && StageController::Instance->IsOver)
        return;
    shakeObject(ObjectToShake, 1.0f, 0.2f, false);
}

void ShakeObject::shakeObject(engine::GameObject* objectToShake, float shakeDuration, float decreasePoint,
                              bool objectIs2D) {
    // A shake started during another would save a jittered pose as its resting one.
    if (shaking || !objectToShake)
        return;
    shaking = true;
    StartCoroutine(shakeObjectSequence(objectToShake, shakeDuration, decreasePoint, objectIs2D));
}

engine::Co ShakeObject::shakeObjectSequence(engine::Ref<engine::GameObject> objectToShake,
                                            float totalShakeDuration, float decreasePoint, bool objectIs2D) {
    if (decreasePoint >= totalShakeDuration) {
        engine::Log::Error("decreasePoint must be less than totalShakeDuration...Exiting");
        // Left set, the flag would block every later shake.
        shaking = false;
        co_return;
    }
    engine::Transform* t = objectToShake->transform();
    const glm::vec3 p = t->position();
    const glm::quat r = t->rotation();
    float c = 0;
    while (c < totalShakeDuration && objectToShake) {
        c += engine::Time::deltaTime();
        Jitter(*objectToShake->transform(), p, r, kAmplitude, kAngleLimit, objectIs2D);
        co_await engine::NextFrame();
        // With the tap's 1.0 and 0.2, full strength ends after about 0.2 seconds and the fade
        // takes about 0.2 more.
        if (c >= decreasePoint)
            break;
    }
    c = 0;
    while (c <= decreasePoint && objectToShake) {
        c += engine::Time::deltaTime();
        // For decreasePoint 0.2, c at 0.05 gives 0.75: offsets up to 0.075, angles up to 3
        // degrees.
        float fade = 1.0f - std::clamp(c / decreasePoint, 0.0f, 1.0f);
        Jitter(*objectToShake->transform(), p, r, kAmplitude * fade, kAngleLimit * fade, objectIs2D);
        co_await engine::NextFrame();
    }
    if (objectToShake) {
        objectToShake->transform()->SetPosition(p);
        objectToShake->transform()->SetRotation(r);
    }
    shaking = false;
}

} // namespace game
