/*
 * Makes tweens on transforms and passes kill and query calls to the current TweenPool. Most makers
 * check the transform, then give To a getter and a setter for one property, with the end value and
 * duration; Create is the way into the pool. Without a pool, Init and Create log an error, while
 * the queries and kills quietly return 0 or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include "TweenPool.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Used where a missing pool is a caller's mistake worth a log line; callers must still handle the
// null it returns.
TweenPool* PoolOrLog() {
    TweenPool* pool = TweenPool::Current();
    if (!pool) {
        Log::Error("Tweens: no TweenSystem exists; the application makes one and adds it to the World");
    }
    return pool;
}

// The rotation of Euler angles in degrees, in Transform's order (z, then x, then y).
glm::quat FromEuler(const glm::vec3& degrees) {
    // angleAxis takes radians, so 90 degrees becomes about 1.571. The product below applies its
    // rightmost factor first, hence z stands last.
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The makers call this before building their lambdas, which capture the raw pointer and
// dereference it later, far from the faulty call.
bool CheckTransform(const Transform* transform, const char* maker) {
    if (!transform) {
        Log::Error("Tweens::{0}: no transform given; no tween made", maker);
    }
    return transform != nullptr;
}

} // namespace

void Tweens::Init(int capacity) {
    if (TweenPool* pool = PoolOrLog()) {
        pool->Reserve(capacity);
    }
}

int Tweens::Capacity() {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->Capacity() : 0;
}

int Tweens::Count() {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->Count() : 0;
}

// The setter and getter are moved into the pool. Without a pool the caller gets an empty Tween
// rather than a failure.
Tween Tweens::Create(TweenValueKind kind, const Object* target, const float* from, const float* end,
                     float duration, TweenSetter setter, TweenGetter getter) {
    TweenPool* pool = PoolOrLog();
    if (!pool) {
        return {};
    }
    return pool->Create(kind, target, from, end, duration, std::move(setter), std::move(getter));
}

// The transform is captured by the lambdas and also passed as the tween's target, which ties the
// tween to the object for Kill and IsTweening.
Tween Tweens::Move(Transform* t, const glm::vec3& end, float duration) {
    if (!CheckTransform(t, "Move")) {
        return {};
    }
    return To(
        t, [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, end, duration);
}

Tween Tweens::LocalMove(Transform* t, const glm::vec3& end, float duration) {
    if (!CheckTransform(t, "LocalMove")) {
        return {};
    }
    return To(
        t, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, end,
        duration);
}

Tween Tweens::LocalMoveX(Transform* t, float x, float duration) {
    if (!CheckTransform(t, "LocalMoveX")) {
        return {};
    }
    return To(
        t, [t] { return t->localPosition().x; },
        [t](float v) {
            // The position is read again at each step and only x is replaced, so a LocalMoveY
            // running on the same transform keeps its own progress. Capturing the whole vector
            // once would undo it.
            glm::vec3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x, duration);
}

Tween Tweens::LocalMoveY(Transform* t, float y, float duration) {
    if (!CheckTransform(t, "LocalMoveY")) {
        return {};
    }
    return To(
        t, [t] { return t->localPosition().y; },
        [t](float v) {
            glm::vec3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        y, duration);
}

Tween Tweens::Scale(Transform* t, const glm::vec3& end, float duration) {
    if (!CheckTransform(t, "Scale")) {
        return {};
    }
    return To(
        t, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, end, duration);
}

// The null check happens in the vector overload: an end of 2 becomes (2, 2, 2).
Tween Tweens::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, glm::vec3(uniformEnd), duration);
}

Tween Tweens::Rotate(Transform* t, const glm::quat& end, float duration) {
    if (!CheckTransform(t, "Rotate")) {
        return {};
    }
    return To(
        t, [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, end, duration);
}

Tween Tweens::LocalRotate(Transform* t, const glm::quat& end, float duration) {
    if (!CheckTransform(t, "LocalRotate")) {
        return {};
    }
    return To(
        t, [t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, end,
        duration);
}

Tween Tweens::LocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration) {
    return LocalRotate(t, FromEuler(eulerDegrees), duration);
}

// Tweens the z angle as a float, where Rotate tweens a whole quaternion. Each step reads the Euler
// angles afresh and puts back x and y as it found them.
Tween Tweens::RotateZ(Transform* t, float degrees, float duration) {
    if (!CheckTransform(t, "RotateZ")) {
        return {};
    }
    return To(
        t, [t] { return t->eulerAngles().z; },
        [t](float z) {
            glm::vec3 e = t->eulerAngles();
            e.z = z;
            t->SetEulerAngles(e);
        },
        degrees, duration);
}

Tween Tweens::LocalRotateZ(Transform* t, float degrees, float duration) {
    if (!CheckTransform(t, "LocalRotateZ")) {
        return {};
    }
    return To(
        t, [t] { return t->localEulerAngles().z; },
        [t](float z) {
            glm::vec3 e = t->localEulerAngles();
            e.z = z;
            t->SetLocalEulerAngles(e);
        },
        degrees, duration);
}

// A tween with no value, target, setter or getter: its duration is the wait and its completion is
// the call. The zeros are four wide to match the from and to arrays of a slot.
Tween Tweens::DelayedCall(float seconds, InplaceFunction<void()> callback) {
    const float none[4] = {};
    return Create(TweenValueKind::None, nullptr, none, none, seconds, nullptr, nullptr)
        .OnComplete(std::move(callback));
}

// With no pool there is nothing to kill, so the result is 0 and no error is logged; this lets code
// that shuts down call it after the TweenSystem is gone.
int Tweens::Kill(const Object* target, bool complete) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->Kill(target, complete) : 0;
}

int Tweens::KillById(int id, bool complete) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->IsTweening(target) : false;
}

} // namespace engine
