#pragma once

#include "engine/anim/AnimatorCondition.h"

#include <vector>

namespace engine {

// A way from one state of a layer (or from any state) to another. It fires when all its
// conditions hold and, with hasExitTime, once the source state has reached exitTime (normalized:
// 1 is the end of the clip). On a looping clip an exitTime below 1 is reached once in every loop
// (in the update that passes it); otherwise, once reached, it stays reached.
struct AnimatorTransition {
    int from = -1; // state index in the layer; -1: any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;               // seconds of cross-fade; 0 switches at once
    float offset = 0;                 // normalized time the destination starts at
    bool canTransitionToSelf = false; // for any-state transitions to the state already playing
    std::vector<AnimatorCondition> conditions;
};

} // namespace engine
