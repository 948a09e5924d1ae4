#pragma once

#include <string>

namespace engine {

// A marker in an AnimationClip: when playback passes `time`, the animator hands it to its event
// callback (the game forwards `intParameter` to whoever listens for the function's name).
struct AnimationClipEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
};

} // namespace engine
