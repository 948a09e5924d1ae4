#pragma once

#include "engine/core/EnumInfo.h"

#include <cstdint>

namespace game {

// The kinds of vibration feedback game code asks for: three notifications, three impact strengths,
// a default feedback, a plain vibration and a selection tick.
enum class HapticType : std::int32_t {
    Warning = 0,
    Failure = 1,
    Success = 2,
    Light = 3,
    Medium = 4,
    Heavy = 5,
    Default = 6,
    Vibrate = 7,
    Selection = 8,
};

inline const engine::EnumInfo& EnumNames(HapticType) {
    static const engine::EnumInfo info{{{"Warning", 0},
                                        {"Failure", 1},
                                        {"Success", 2},
                                        {"Light", 3},
                                        {"Medium", 4},
                                        {"Heavy", 5},
                                        {"Default", 6},
                                        {"Vibrate", 7},
                                        {"Selection", 8}}};
    return info;
}

} // namespace game
