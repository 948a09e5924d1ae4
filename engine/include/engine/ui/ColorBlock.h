#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// The tints a button gives its target graphic in each state, and how fast it changes between them.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromHex(0xF5F5F5);
    Color pressedColor = Color::FromHex(0xC8C8C8);
    Color disabledColor = Color::FromHex(0xC8C8C8, 0.5f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of unscaled time

    void Reflect(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

} // namespace engine
