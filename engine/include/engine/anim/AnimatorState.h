#pragma once

#include <string>

namespace engine {

// A state of an animator layer: a clip played at a speed. A state without a clip poses nothing.
struct AnimatorState {
    std::string name;
    int clip = -1; // index into AnimatorController::clips, -1 for none
    float speed = 1;
};

} // namespace engine
