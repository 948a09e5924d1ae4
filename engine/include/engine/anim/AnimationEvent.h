#pragma once

#include <string>

namespace engine {

// A named event keyed at a time of an animation; handed to the event callbacks when playback
// passes it.
struct AnimationEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace engine
