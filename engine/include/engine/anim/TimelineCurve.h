#pragma once

namespace engine {

// How a timeline moves from one key to the next: straight, held until the next key, or along a
// cubic Bezier easing through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1), where x is the fraction of
// the time between the keys and y the fraction of the value change (cx1 and cx2 lie in 0..1).
struct TimelineCurve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static TimelineCurve Stepped() { return {Type::Stepped}; }
    static TimelineCurve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Type::Bezier, cx1, cy1, cx2, cy2};
    }

    // Fraction of the value change reached at time fraction `s` (0..1).
    float Apply(float s) const;
};

} // namespace engine
