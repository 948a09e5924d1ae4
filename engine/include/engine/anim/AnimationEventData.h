#pragma once

#include <string>

namespace engine {

// An event a skeleton declares, with the values its keys take when they give none of their own.
struct AnimationEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace engine
