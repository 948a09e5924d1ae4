#pragma once

#include "engine/anim/AnimationClipEvent.h"
#include "engine/anim/AnimationCurve.h"

#include <string>
#include <vector>

namespace engine {

// A clip of the state-machine animator: named float curves over `length` seconds and numbered
// events. A curve's path names what it drives ("transform.position.x", "sprite", "color.a");
// the animator does not interpret it, whoever binds the animator to objects does.
struct AnimationClip {
    struct Curve {
        std::string path;
        AnimationCurve curve;
        int property = -1; // index into AnimatorController::properties
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationClipEvent> events; // sorted by time

    // The time within the clip for a state that has played `stateTime` seconds: wrapped by the
    // length when looping, held at the length otherwise.
    float ClipTime(float stateTime) const;
};

} // namespace engine
