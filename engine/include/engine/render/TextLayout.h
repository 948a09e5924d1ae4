#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/SortKey.h"
#include "engine/render/TextStyle.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class DrawList;
class FontChain;
class GlyphAtlas;

// Lays UTF-8 text out in a box and draws it as glyph quads from a GlyphAtlas.
//
// Box coordinates: pixels, origin at the box's top-left, y down. Rich text: <size=N>...</size>
// sets the size of a run (N in the same unit as TextStyle::fontSize, nesting allowed); a tag
// without its partner is shown as plain text. Line height comes from the largest size on the line.
// Build once when text, style or box change; AddTo every frame (it rasterises only new glyphs).
class TextLayout {
public:
    struct Glyph {
        char32_t codepoint = 0;
        int face = -1;     // FontChain face (the primary face for a code point no font has)
        int pixelSize = 0; // after pixelScale and clamping
        glm::vec2 pen{0};  // pen position on the baseline, box coordinates
        float advance = 0; // pen movement to the next glyph
        int line = 0;
    };
    struct Line {
        int firstGlyph = 0;
        int glyphCount = 0;
        float left = 0; // x of the first pen position after alignment
        float top = 0;
        float baseline = 0;
        float height = 0; // line skip of the largest size on the line
        float width = 0;  // advance width without trailing spaces
    };

    explicit TextLayout(FontChain& fonts);

    // Lays the text out in a box of boxSize pixels (boxSize.x <= 0: no wrapping).
    void Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);
    // Preferred size of the text: the widest line and the height of all lines, wrapped at maxWidth
    // (<= 0: only at "\n"). Does not change the built layout.
    glm::vec2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f) const;

    // Adds the glyph quads; boxToScreen is a 2D affine transform (column-major, translation in the
    // third column) from box coordinates to target pixels. Glyphs of the same atlas page go into
    // one submission. The `skipCount` glyphs from `skipFirst` keep their place but are not drawn.
    void AddTo(DrawList& list, GlyphAtlas& atlas, const glm::mat3& boxToScreen, glm::u8vec4 color,
               const SortKey& key, std::optional<IntRect> clip = std::nullopt, int skipFirst = 0,
               int skipCount = 0) const;
    // The same with the box's top-left corner at a pixel position.
    void AddTo(DrawList& list, GlyphAtlas& atlas, glm::vec2 boxTopLeft, glm::u8vec4 color, const SortKey& key,
               std::optional<IntRect> clip = std::nullopt) const;

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    // Width of the widest line and height of all lines.
    glm::vec2 contentSize() const { return contentSize_; }
    // Code points that no installed font has (each drawn as the primary font's missing-glyph box).
    int missingGlyphs() const { return missing_; }

private:
    struct Result {
        std::vector<Glyph> glyphs;
        std::vector<Line> lines;
        glm::vec2 size{0};
        int missing = 0;
    };
    void Compute(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize, Result& out) const;

    FontChain& fonts_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    glm::vec2 contentSize_{0};
    int missing_ = 0;
};

} // namespace engine
