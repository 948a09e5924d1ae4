#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Index of the last key at or before `time` (0 when `time` is before the first key). Keys are
// sorted by time and there is at least one.
template <class Key> size_t KeyAtOrBefore(const std::vector<Key>& keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// Position between key i and the next: 0 at key i, 1 at the next key, through the key's curve.
template <class Key> float SegmentFraction(const std::vector<Key>& keys, size_t i, float time) {
    const Key& key = keys[i];
    float span = keys[i + 1].time - key.time;
    float s = span > 0 ? std::clamp((time - key.time) / span, 0.0f, 1.0f) : 1.0f;
    return key.curve.Apply(s);
}

} // namespace engine
