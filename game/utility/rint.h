#pragma once

#include "engine/core/FieldVisitor.h"

namespace game::Ranged {

// An integer with bounds, storable in scene data ("value", "Min", "Max"). `value` is the raw
// number; Value() reads and writes it clamped to the bounds. The bounds are not checked against
// each other: with Min > Max the upper bound is tested first. (Write `Ranged::rint`: the name
// is also the C library's rounding function.)
struct rint {
    int value = 0;
    int Min = 0;
    int Max = 0;

    rint() = default;
    // The raw value starts clamped into [min, max].
    rint(int value, int min, int max);
    // The raw value starts at 0, not clamped.
    rint(int min, int max) : Min(min), Max(max) {}

    int Value() const;
    void SetValue(int v);
    // Uniform in [Min, Max], both included.
    int RandomValue() const;
    bool IsMin() const { return Value() == Min; }
    bool IsMax() const { return Value() == Max; }
    // Value() / Max (Min is not subtracted); 0 when Max is 0.
    float Percent() const;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("Min", Min);
        v.Field("Max", Max);
    }
};

} // namespace game::Ranged
