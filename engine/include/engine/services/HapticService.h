#pragma once

#include "engine/services/HapticFeedback.h"

namespace engine {

// A platform's vibration service: gives one feedback of a kind, or nothing when the device cannot.
// Main thread only.
class HapticService {
public:
    virtual ~HapticService() = default;
    virtual void Play(HapticFeedback feedback) = 0;
};

} // namespace engine
