#pragma once

namespace engine {

// The kinds of vibration feedback a device's haptics service gives: three notifications, three
// impact strengths, the default feedback, a plain vibration and a selection tick.
enum class HapticFeedback {
    Warning,
    Failure,
    Success,
    Light,
    Medium,
    Heavy,
    Default,
    Vibrate,
    Selection,
};

} // namespace engine
