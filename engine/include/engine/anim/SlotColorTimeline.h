#pragma once

#include "engine/anim/TimelineCurve.h"
#include "engine/core/Color.h"

#include <vector>

namespace engine {

// Keys of a slot's colour (RGBA, each 0..1), interpolated component by component.
struct SlotColorTimeline {
    struct Key {
        float time = 0;
        Color color;
        TimelineCurve curve; // from this key to the next
    };

    int slot = 0;
    std::vector<Key> keys; // sorted by time, at least one

    // The keyed colour at `time`: the first key's before it, the last key's after it.
    Color Evaluate(float time) const;
};

} // namespace engine
