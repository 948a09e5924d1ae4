#pragma once

#include <string>

namespace engine {

// A parameter of an animator controller. A trigger is a bool that a transition using it resets
// when it fires.
struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };

    std::string name;
    Type type = Type::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace engine
