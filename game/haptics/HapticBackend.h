#pragma once

#include "game/haptics/HapticType.h"

namespace game {

// A platform's vibration service: gives one feedback of a kind, or nothing when the device cannot.
// Main thread only.
class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    virtual void Play(HapticType type) = 0;
};

} // namespace game
