#pragma once

#include "engine/anim/TimelineCurve.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// Keys of one bone property. Values are relative to the bone's set-up pose: a rotation is added
// to the set-up rotation (degrees, only value.x is used), a translation is added to the set-up
// position, a scale multiplies the set-up scale.
struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };

    struct Key {
        float time = 0;
        glm::vec2 value{0, 0};
        TimelineCurve curve; // from this key to the next
    };

    int bone = 0;
    Property property = Property::Rotate;
    std::vector<Key> keys; // sorted by time, at least one

    // The keyed value at `time`: the first key's before it, the last key's after it.
    glm::vec2 Evaluate(float time) const;
};

} // namespace engine
