#pragma once

#include <string>

namespace engine {

// A bone of a skeleton as authored: its set-up pose relative to its parent. Units are skeleton
// units (pixels of the art), rotation in degrees counter-clockwise, y up.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1; // index of the parent bone, which always comes earlier; -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

} // namespace engine
