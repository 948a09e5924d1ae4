/*
 * Turns linear progress into eased progress and gives each curve a printable name. Evaluate
 * settles both ends of the range itself, then hands the curve to the helper of its family, so the
 * helpers see only values strictly between 0 and 1. In each family helper the default branch is
 * the InOut curve, so a curve added to a family needs its own case there.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3; // three swings over the curve
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas of equal steepness, each shifted to its own lowest point, meet at height 1. For t
// = 0.5 the second applies: t becomes 0.5 - 0.5455 = -0.0455, and n * t * t + 0.75 gives about
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The result leaves the range 0 to 1: InBack at 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about
// -0.088, so the eased value passes beyond its endpoints.
float Back(Ease ease, float t) {
    constexpr float c3 = kBack + 1, c2 = kBackInOut;
    switch (ease) {
    case Ease::InBack:
        return c3 * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + c3 * u * u * u + kBack * u * u;
    }
    default: {
        // Both halves give 0.5 at t = 0.5 whatever c2 is, since u is 1 and v is -1 there.
        const float u = 2 * t;
        if (t < 0.5f) {
            return u * u * ((c2 + 1) * u - c2) / 2;
        }
        const float v = u - 2;
        return (v * v * ((c2 + 1) * v + c2) + 2) / 2;
    }
    }
}

float Elastic(Ease ease, float t) {
    switch (ease) {
    case Ease::InElastic:
        // At the ends the exponential is still 2^-10, not 0, so the formulas alone would miss by
        // up to about 0.0005; Evaluate returns the exact ends instead.
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    default:
        if (t < 0.5f) {
            return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2;
        }
        return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    }
}

float Bounce(Ease ease, float t) {
    switch (ease) {
    case Ease::InBounce:
        // The In curve is the Out curve with both time and value mirrored.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    default:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
}

float Polynomial(Ease ease, float t) {
    switch (ease) {
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    default:
        return t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2;
    }
}

float Sine(Ease ease, float t) {
    switch (ease) {
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    default:
        return -(std::cos(kPi * t) - 1) / 2;
    }
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Comparisons with NaN are false, so the negated form catches it; t <= 0 would let it through
    // to the formulas.
    if (!(t > 0)) {
        return 0; // also NaN
    }
    if (t >= 1) {
        // Shake is one full sine period, 1 at t = 0.25 and -1 at 0.75, so it ends on the start
        // value.
        return ease == Ease::Shake ? 0.0f : 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic:
        return Polynomial(ease, t);
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
        return Sine(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
        return Bounce(ease, t);
    case Ease::Shake:
        return std::sin(2 * kPi * t);
    }
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's numeric value, so the order must follow the declaration of Ease.
    static constexpr const char* kNames[kCount] = {
        "Linear",     "InQuad",       "OutQuad",   "InOutQuad", "InCubic",     "OutCubic",  "InOutCubic",
        "InSine",     "OutSine",      "InOutSine", "InBack",    "OutBack",     "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce", "Shake",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

} // namespace engine
