#pragma once

#include "engine/anim/Keyframe.h"

#include <cstddef>
#include <vector>

namespace engine {

// A float function of time given by keys, cubic Hermite between neighbouring keys and constant
// outside the keyed range (the first key's value before it, the last key's value after it).
// Keys are always sorted by time. An empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable). Two keys at the same time make a jump: at that time and
    // after it the later of the two holds.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); constant outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Holds `value` from t0 to t1 (and outside).
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts the key at its sorted place and returns its index; returns -1 and changes nothing
    // when a key already sits at exactly that time. AddKey(time, value) gives flat tangents.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Out-of-range indices are ignored.
    void RemoveKey(int index);
    // Replaces every key (sorted as by the constructor).
    void SetKeys(std::vector<Keyframe> keys);

    // Sets both tangents of key `index` to one smooth slope. With s_in the slope of the straight
    // line from the previous key and s_out the slope to the next key, an inner key gets
    //     ((1 - w) * s_in + (1 + w) * s_out) / 2,   w = weight clamped to -1..1,
    // so weight 0 is the mean of the two slopes, -1 follows the previous key and 1 the next one.
    // The first and last keys get the one-sided slope to their only neighbour; a lone key gets 0.
    // Out-of-range indices are ignored.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
