#pragma once

#include "engine/core/FieldVisitor.h"

namespace game::Ranged {

// A float with bounds, storable in scene data ("value", "Min", "Max"). `value` is the raw
// number; Value() reads and writes it clamped to the bounds (upper bound tested first).
struct rfloat {
    float value = 0.0f;
    float Min = 0.0f;
    float Max = 0.0f;

    rfloat() = default;
    // The raw value starts clamped into [min, max].
    rfloat(float value, float min, float max);
    // The raw value starts at 0, not clamped.
    rfloat(float min, float max) : Min(min), Max(max) {}

    float Value() const;
    void SetValue(float v);
    // Uniform in [Min, Max], both included.
    float RandomValue() const;
    bool IsMin() const { return Value() == Min; }
    bool IsMax() const { return Value() == Max; }

    void Reflect(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("Min", Min);
        v.Field("Max", Max);
    }
};

} // namespace game::Ranged
