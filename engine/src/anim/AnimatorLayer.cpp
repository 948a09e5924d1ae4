/*
 * Looks a state up by name, front to back: the first match wins, -1 means none.
 */
#include "engine/anim/AnimatorLayer.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
