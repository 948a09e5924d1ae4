#pragma once

#include "engine/core/Color.h"

#include <string>

namespace engine {

// A slot as authored: the bone it follows, its set-up colour and the name of the attachment it
// shows in the set-up pose (empty for none). The order of slots in SkeletonData is the set-up
// draw order, back to front.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    std::string attachment;
};

} // namespace engine
