#pragma once

#include "engine/services/GamepadRumble.h"
#include "engine/services/HapticService.h"

#include <cstdint>

namespace engine {

// The desktop vibration service: each feedback becomes a rumble pattern of the first connected
// game controller that can rumble; without one nothing happens.
class RumbleHapticService final : public HapticService {
public:
    // Motor strengths (0..65535) and length of one feedback.
    struct Pattern {
        std::uint16_t low;
        std::uint16_t high;
        std::uint32_t milliseconds;
    };
    static Pattern PatternOf(HapticFeedback feedback);

    void Play(HapticFeedback feedback) override;

private:
    GamepadRumble rumble_;
};

} // namespace engine
