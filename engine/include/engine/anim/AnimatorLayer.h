#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A layer of an animator controller: its own state machine, blended over the layers below it by
// `weight` (the first layer always counts fully).
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // checked in order; any-state ones first

    int FindState(std::string_view stateName) const;
};

} // namespace engine
