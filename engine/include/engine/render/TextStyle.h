#pragma once

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// How TextLayout arranges text in its box. Sizes are pixels before pixelScale.
struct TextStyle {
    float fontSize = 32.0f;
    // Multiplies every size, including those of <size=N> runs: a canvas scale factor, so that
    // glyphs are rasterised at the size they appear on screen.
    float pixelScale = 1.0f;
    bool bold = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    // Wrap lines at the box width (at spaces, and between CJK characters); "\n" always breaks.
    bool wrap = true;
    // Multiplies the distance from one baseline to the next.
    float lineSpacing = 1.0f;
    // Interpret <size=N>...</size>; when false every character is shown as it is.
    bool richText = true;
};

} // namespace engine
