/*
 * Interpolates between the keys around a time, shaped by the earlier key's curve; outside the
 * keys, the nearest end's value holds.
 */
#include "engine/anim/BoneTimeline.h"

#include "KeySearch.h"

namespace engine {

glm::vec2 BoneTimeline::Evaluate(float time) const {
    size_t i = KeyAtOrBefore(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        return keys[i].value;
    }
    return keys[i].value + (keys[i + 1].value - keys[i].value) * SegmentFraction(keys, i, time);
}

} // namespace engine
