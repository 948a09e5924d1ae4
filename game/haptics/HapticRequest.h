#pragma once

#include "game/haptics/HapticType.h"

namespace game {

// One feedback handed to the vibration backend: its kind and when (real seconds since start).
struct HapticRequest {
    HapticType type = HapticType::Default;
    float time = 0.0f;

    bool operator==(const HapticRequest&) const = default;
};

} // namespace game
