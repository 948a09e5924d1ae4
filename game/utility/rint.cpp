/*
 * Integer counterpart of the ranged float: writes store a clamped number and reads clamp again,
 * since the public fields can be changed directly.
 */
#include "game/utility/rint.h"

#include "engine/core/Random.h"

#include <limits>

namespace game::Ranged {

rint::rint(int v, int min, int max) : Min(min), Max(max) {
    SetValue(v);
}

int rint::Value() const {
    if (value > Max)
        return Max;
    if (value < Min)
        return Min;
    return value;
}

void rint::SetValue(int v) {
    value = v;
    if (value > Max) {
        value = Max;
    } else if (value < Min) {
        value = Min;
    }
}

int rint::RandomValue() const {
    // The integer draw leaves out its upper argument, hence the + 1: bounds 1 and 3 draw from [1,
    // 4).
    if (Max < std::numeric_limits<int>::max())
        return engine::Random::Range(Min, Max + 1);
    // Max + 1 would overflow: draw from one below Min instead and shift up.
    if (Min > std::numeric_limits<int>::min())
        return engine::Random::Range(Min - 1, Max) + 1;
    return engine::Random::Range(Min, Max);
}

float rint::Percent() const {
    // Guards the division; with Min 5, Max 10 and value 5 the result is 0.5, not 0.
    if (Max == 0)
        return 0.0f;
    return static_cast<float>(Value()) / static_cast<float>(Max);
}

} // namespace game::Ranged
