#pragma once

#include "engine/core/Color.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <utility>

namespace engine {

class Object;
class Transform;

// Writes a tween's packed value (see TweenValue) and reads the start value.
using TweenSetter = InplaceFunction<void(const float*)>;
using TweenGetter = InplaceFunction<void(float*)>;

// Making and cancelling tweens on the current TweenSystem. Every maker returns a handle whose
// options chain (see Tween). Durations and delays are in seconds of scaled game time unless the
// tween is set to unscaled time. Transform tweens belong to their transform (its target), so
// Tweens::Kill(transform) or Tweens::Kill(its game object) cancels them, and they end silently
// when the object is destroyed. Tweens of an inactive object keep running.
//
// Other areas animate their own properties through To, with a getter and a setter:
//     Tweens::To(sprite, [sprite] { return sprite->color().a; },
//                [sprite](float a) { auto c = sprite->color(); c.a = a; sprite->SetColor(c); }, 0.0f, 1.0f);
class Tweens {
public:
    // Room for `capacity` live tweens (2000 in the game) on the current system; never shrinks.
    static void Init(int capacity);
    static int Capacity();
    // Active tweens.
    static int Count();

    // A number from `from` to `to`; `onUpdate` receives the value at every step.
    template <class F> static Tween Value(float from, float to, float duration, F&& onUpdate) {
        return ValueOf<float>(from, to, duration, std::forward<F>(onUpdate));
    }
    template <class F>
    static Tween Value(const glm::vec2& from, const glm::vec2& to, float duration, F&& onUpdate) {
        return ValueOf<glm::vec2>(from, to, duration, std::forward<F>(onUpdate));
    }
    template <class F>
    static Tween Value(const glm::vec3& from, const glm::vec3& to, float duration, F&& onUpdate) {
        return ValueOf<glm::vec3>(from, to, duration, std::forward<F>(onUpdate));
    }
    template <class F> static Tween Value(const Color& from, const Color& to, float duration, F&& onUpdate) {
        return ValueOf<Color>(from, to, duration, std::forward<F>(onUpdate));
    }

    // Any property of `target` from its value when the tween starts (read by `getter`) to `end`,
    // written by `setter`; T is float, glm::vec2/vec3/vec4, glm::quat or Color. The getter and
    // setter run only while the target lives.
    template <class T, class Getter, class Setter>
    static Tween To(const Object* target, Getter&& getter, Setter&& setter, const T& end, float duration) {
        float packedEnd[4] = {};
        TweenValue<T>::Pack(end, packedEnd);
        return Create(TweenValue<T>::kKind, target, nullptr, packedEnd, duration,
                      TweenSetter([s = std::forward<Setter>(setter)](const float* v) mutable {
                          s(TweenValue<T>::Unpack(v));
                      }),
                      TweenGetter([g = std::forward<Getter>(getter)](float* out) mutable {
                          TweenValue<T>::Pack(g(), out);
                      }));
    }

    // Transform tweens: world and local position, local scale, rotation.
    static Tween Move(Transform* transform, const glm::vec3& end, float duration);
    static Tween LocalMove(Transform* transform, const glm::vec3& end, float duration);
    // One axis of the local position; the other axes stay free for other tweens.
    static Tween LocalMoveX(Transform* transform, float x, float duration);
    static Tween LocalMoveY(Transform* transform, float y, float duration);
    static Tween Scale(Transform* transform, const glm::vec3& end, float duration);
    static Tween Scale(Transform* transform, float uniformEnd, float duration);
    // Full rotations, interpolated the shortest way (an end a whole turn away does not move).
    static Tween Rotate(Transform* transform, const glm::quat& end, float duration);
    static Tween LocalRotate(Transform* transform, const glm::quat& end, float duration);
    // Euler angles in degrees, in Transform's order, turned into a rotation (shortest way).
    static Tween LocalRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration);
    // The z Euler angle in degrees as a number, so it can turn more than half a turn (720 spins
    // twice); x and y stay as they are.
    static Tween RotateZ(Transform* transform, float degrees, float duration);
    static Tween LocalRotateZ(Transform* transform, float degrees, float duration);

    // Calls `callback` after `seconds` (a tween with no value; its OnComplete is the callback).
    static Tween DelayedCall(float seconds, InplaceFunction<void()> callback);

    // Cancels every tween of `target`; for a game object also those of its components (its
    // transform's moves, a renderer's fades). With `complete`, each jumps to its end and calls
    // OnComplete. Returns how many were cancelled.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    // The maker every other one uses: a tween of `kind` from `from` (or, when null, from what
    // `getter` reads when it starts) to `end`, written through `setter`.
    static Tween Create(TweenValueKind kind, const Object* target, const float* from, const float* end,
                        float duration, TweenSetter setter, TweenGetter getter);

private:
    template <class T, class F>
    static Tween ValueOf(const T& from, const T& to, float duration, F&& onUpdate) {
        float a[4] = {}, b[4] = {};
        TweenValue<T>::Pack(from, a);
        TweenValue<T>::Pack(to, b);
        return Create(TweenValue<T>::kKind, nullptr, a, b, duration,
                      TweenSetter([f = std::forward<F>(onUpdate)](const float* v) mutable {
                          f(TweenValue<T>::Unpack(v));
                      }),
                      nullptr);
    }
};

} // namespace engine
