#pragma once

namespace engine {

// One condition of an AnimatorTransition on a parameter: If (bool or trigger set), IfNot (bool
// clear), Greater / Less (float or int against the threshold), Equals / NotEqual (int).
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

    int parameter = 0; // index into AnimatorController::parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

} // namespace engine
