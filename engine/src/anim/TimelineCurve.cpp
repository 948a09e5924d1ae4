#include "engine/anim/TimelineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One coordinate of the easing Bezier with end points 0 and 1 and the given control values.
float Cubic(float p1, float p2, float s) {
    float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

float CubicSlope(float p1, float p2, float s) {
    float r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

// The curve parameter whose x is `x`. x(s) rises monotonically when cx1, cx2 lie in 0..1, so
// Newton steps from a good start converge; bisection keeps every step inside the bracket.
float ParameterForX(float cx1, float cx2, float x) {
    float lo = 0, hi = 1, s = x;
    for (int i = 0; i < 24; ++i) {
        float error = Cubic(cx1, cx2, s) - x;
        if (std::fabs(error) < 1e-6f) {
            break;
        }
        (error > 0 ? hi : lo) = s;
        float slope = CubicSlope(cx1, cx2, s);
        float newton = slope > 1e-6f ? s - error / slope : -1;
        s = newton > lo && newton < hi ? newton : (lo + hi) / 2;
    }
    return s;
}

} // namespace

float TimelineCurve::Apply(float s) const {
    switch (type) {
    case Type::Stepped:
        return s >= 1 ? 1.0f : 0.0f;
    case Type::Bezier:
        return Cubic(cy1, cy2, ParameterForX(cx1, cx2, std::clamp(s, 0.0f, 1.0f)));
    case Type::Linear:
        break;
    }
    return s;
}

} // namespace engine
