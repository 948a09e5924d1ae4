/*
 * Looks up two motor strengths and a length in milliseconds for a feedback kind and passes them
 * straight to the rumble member, keeping nothing between calls.
 */
#include "game/haptics/RumbleHapticBackend.h"


namespace game {

RumbleHapticBackend::Pattern RumbleHapticBackend::PatternOf(HapticType type) {
    switch (type) {
    case HapticType::Warning:
        return {0x9000, 0xC000, 150};
    case HapticType::Failure:
        return {0xFFFF, 0x9000, 250};
    case HapticType::Success:
        return {0x4000, 0xB000, 120};
    case HapticType::Light:
        return {0x2000, 0x4000, 40};
    case HapticType::Medium:
        return {0x6000, 0x8000, 60};
    case HapticType::Heavy:
        return {0xC000, 0xC000, 90};
    case HapticType::Default:
        return {0x8000, 0x8000, 80};
    case HapticType::Vibrate:
        return {0xFFFF, 0xFFFF, 400};
    case HapticType::Selection:
        return {0x0000, 0x3000, 20};
    }
    // Reached only by a value that matches no enumerator, such as 9 cast to the type: zero
    // strength for zero milliseconds.
    return {0, 0, 0};
}

void RumbleHapticBackend::Play(HapticType type) {
    const Pattern p = PatternOf(type);
    rumble_.Rumble(p.low, p.high, p.milliseconds);
}

} // namespace game
