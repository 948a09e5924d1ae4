/*
 * A small value type for colours whose arithmetic works channel by channel, alpha included, and
 * never clamps.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear RGBA in 0..1, as colours are authored (sRGB values taken as they are).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Bits above the low 24 are masked off, so alpha comes only from the second argument: 0xFF8000
    // gives r 1, g 128/255 (about 0.502), b 0.
    static Color FromHex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    // A t outside 0..1 extrapolates: from 0 to 1 with t 1.5, a channel becomes 1.5.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace engine
