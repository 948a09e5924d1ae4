/*
 * Evaluates a keyframed curve by cubic Hermite interpolation between keys kept sorted by time.
 * SetKeys sorts and AddKey inserts in place; Evaluate relies on that order for its binary search.
 * Outside the keys the first or last value holds.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    // An infinite tangent on either side makes the segment a step that holds its first value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    float dt = k1.time - k0.time;
    // dt is above zero here, because Evaluate picks k0 at or before the time and k1 strictly after
    // it.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt != 0 ? (b.value - a.value) / dt : 0.0f;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // The stable sort keeps keys at the same time in their given order.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    // A NaN time would otherwise slip through the search and give the last value.
    if (std::isnan(time) || time < keys_.front().time) {
        return keys_.front().value;
    }
    // The first key later than `time`: the segment ends there, and the key before it (the later
    // one of a pair at the same time) starts it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierKey);
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    return Hermite(next[-1], *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // An occupied time is refused with -1 and the curve stays as it was.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    assert(index >= 0 && index < length());
    if (index >= 0 && index < length()) {
        keys_.erase(keys_.begin() + index);
    }
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    assert(index >= 0 && index < length());
    if (index < 0 || index >= length()) {
        return;
    }
    auto i = static_cast<size_t>(index);
    float tangent = 0;
    if (keys_.size() > 1) {
        if (i == 0) {
            tangent = Slope(keys_[0], keys_[1]);
        } else if (i + 1 == keys_.size()) {
            tangent = Slope(keys_[i - 1], keys_[i]);
        } else {
            float w = std::clamp(weight, -1.0f, 1.0f);
            // Weight 0 averages the two slopes, 1 takes only the later and -1 only the earlier.
            // Slopes 2 and 4 at weight 0.5 give (0.5 * 2 + 1.5 * 4) / 2 = 3.5.
            tangent = ((1 - w) * Slope(keys_[i - 1], keys_[i]) + (1 + w) * Slope(keys_[i], keys_[i + 1])) / 2;
        }
    }
    keys_[i].inTangent = tangent;
    keys_[i].outTangent = tangent;
}

} // namespace engine
