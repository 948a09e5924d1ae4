/*
 * Blends the colours of two neighbouring keys.
 */
#include "engine/anim/SlotColorTimeline.h"

#include "KeySearch.h"

namespace engine {

Color SlotColorTimeline::Evaluate(float time) const {
    size_t i = KeyAtOrBefore(keys, time);
    // The last key has no successor, and a time not past the key needs no blend.
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        return keys[i].color;
    }
    return Color::Lerp(keys[i].color, keys[i + 1].color, SegmentFraction(keys, i, time));
}

} // namespace engine
