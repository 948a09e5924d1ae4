#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value units per time unit); an infinite
// tangent on either side of a segment makes the segment hold the earlier key's value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

} // namespace engine
