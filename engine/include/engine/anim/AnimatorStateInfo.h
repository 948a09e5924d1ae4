#pragma once

namespace engine {

struct AnimatorState;

// Where a layer of an animator is: the state, the seconds it has played and the normalized time
// (seconds / clip length: 1 at the end of the first pass, growing past it while looping).
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr; // nullptr: none
    float time = 0;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
};

} // namespace engine
