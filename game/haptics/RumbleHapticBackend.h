#pragma once

#include "game/haptics/HapticBackend.h"

#include "engine/services/GamepadRumble.h"

#include <cstdint>


namespace game {

// The desktop vibration service: each feedback becomes a rumble pattern of the first connected
// game controller that can rumble; without one nothing happens.
class RumbleHapticBackend final : public HapticBackend {
public:
    // Motor strengths (0..65535) and length of one feedback.
    struct Pattern {
        std::uint16_t low;
        std::uint16_t high;
        std::uint32_t milliseconds;
    };
    static Pattern PatternOf(HapticType type);

    void Play(HapticType type) override;

private:
    engine::GamepadRumble rumble_;
};

} // namespace game
