/*
 * Converts each supported value type to and from a flat run of floats, so code that carries the
 * values needs a kind tag and no type. Pack and Unpack of one type must agree on the order of
 * components. Pack writes just the components its type has and leaves the rest of the array
 * untouched.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/tween/TweenValueKind.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How a value type is packed into the four floats a tween carries. Tweens::To works with every
// type that has a specialisation here.
template <class T> struct TweenValue {
    // The condition depends on T so that it fails when an unsupported type is used, not when the
    // header is read.
    static_assert(sizeof(T) == 0, "Tweens animate float, glm::vec2/vec3/vec4, glm::quat and Color");
};

template <> struct TweenValue<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* v) { return v[0]; }
};

template <> struct TweenValue<glm::vec2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vector2;
    static void Pack(const glm::vec2& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static glm::vec2 Unpack(const float* v) { return {v[0], v[1]}; }
};

template <> struct TweenValue<glm::vec3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vector3;
    static void Pack(const glm::vec3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static glm::vec3 Unpack(const float* v) { return {v[0], v[1], v[2]}; }
};

template <> struct TweenValue<glm::vec4> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vector4;
    static void Pack(const glm::vec4& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
    }
    static glm::vec4 Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

template <> struct TweenValue<glm::quat> {
    static constexpr TweenValueKind kKind = TweenValueKind::Quaternion;
    static void Pack(const glm::quat& q, float* out) {
        // The w component goes first to match the constructor order that Unpack relies on; the
        // identity rotation packs as 1, 0, 0, 0. Changing one side alone would scramble rotations.
        out[0] = q.w;
        out[1] = q.x;
        out[2] = q.y;
        out[3] = q.z;
    }
    static glm::quat Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

// Four floats laid out as for glm::vec4, so the kind is all that tells a packed colour from a
// vector.
template <> struct TweenValue<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static void Pack(const Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static Color Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

} // namespace engine
