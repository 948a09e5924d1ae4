/*
 * Maps a kind of haptic feedback to a fixed low strength, high strength and length in
 * milliseconds, which Play passes on as one rumble.
 */
#include "engine/services/RumbleHapticService.h"

namespace engine {

RumbleHapticService::Pattern RumbleHapticService::PatternOf(HapticFeedback feedback) {
    switch (feedback) {
    case HapticFeedback::Warning:
        return {0x9000, 0xC000, 150};
    case HapticFeedback::Failure:
        return {0xFFFF, 0x9000, 250};
    case HapticFeedback::Success:
        return {0x4000, 0xB000, 120};
    case HapticFeedback::Light:
        return {0x2000, 0x4000, 40};
    case HapticFeedback::Medium:
        return {0x6000, 0x8000, 60};
    case HapticFeedback::Heavy:
        return {0xC000, 0xC000, 90};
    case HapticFeedback::Default:
        return {0x8000, 0x8000, 80};
    case HapticFeedback::Vibrate:
        return {0xFFFF, 0xFFFF, 400};
    case HapticFeedback::Selection:
        return {0x0000, 0x3000, 20};
    }
    // Reached by a value outside the cases above; Play then sends zeros. With no default in the
    // switch, a compiler can warn about an enum value that has no case.
    return {0, 0, 0};
}

void RumbleHapticService::Play(HapticFeedback feedback) {
    const Pattern p = PatternOf(feedback);
    rumble_.Rumble(p.low, p.high, p.milliseconds);
}

} // namespace engine
