/*
 * Clamping happens on read as well as on write, because the fields are public and Reflect exposes
 * them, so value or a bound can change without passing through SetValue.
 */
#include "game/utility/rfloat.h"

#include "engine/core/Random.h"

namespace game::Ranged {

rfloat::rfloat(float v, float min, float max) : Min(min), Max(max) {
    SetValue(v);
}

float rfloat::Value() const {
    if (value > Max)
        return Max;
    if (value < Min)
        return Min;
    return value;
}

void rfloat::SetValue(float v) {
    value = v;
    if (value > Max) {
        value = Max;
    } else if (value < Min) {
        value = Min;
    }
}

float rfloat::RandomValue() const {
    return engine::Random::Range(Min, Max);
}

} // namespace game::Ranged
