/*
 * Lays out UTF-8 text as positioned glyphs and draws them from atlas pages. Compute decodes the
 * text, Shape gives each character a face, size and advance, BreakLines cuts the result into
 * ranges, and Compute then places lines from the top and aligns them in the box. Build keeps that
 * result in the object, while Measure only returns its size. AddTo draws what the last Build
 * stored, so Build has to come first.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/DrawList.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"

#include "render/LineBreak.h"
#include "render/RichText.h"
#include "render/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace engine {
namespace {

// A character ready for line breaking: its font, size and advance.
struct Shaped {
    char32_t codepoint;
    // The face that draws the character; one that no face has gets the primary face and is counted
    // as missing.
    int face;
    int size;
    float advance;
    float kerning; // against the previous character, dropped at a line start
    bool newline;
};

// Half open: end is not part of the line. The newline that ends a line belongs to no range, so it
// never becomes a glyph.
struct Range {
    int begin;
    int end;
    int sizeHint; // the size of an empty line: that of the newline that ends it or precedes it
};

float AlignFactor(TextAlignH a) {
    return a == TextAlignH::Left ? 0.0f : a == TextAlignH::Center ? 0.5f : 1.0f;
}
float AlignFactor(TextAlignV a) {
    return a == TextAlignV::Top ? 0.0f : a == TextAlignV::Middle ? 0.5f : 1.0f;
}

// Drops carriage returns, so CR LF counts as one newline, and turns a tab into a single space. The
// output can therefore be shorter than the text, and its indices are not text positions.
std::vector<Shaped> Shape(FontChain& fonts, std::u32string_view text, const TextStyle& style, int& missing) {
    std::vector<SizedChar> chars = ParseSizeRuns(text, style.fontSize, style.richText);
    const int primary = fonts.PrimaryFace(style.bold);
    std::vector<Shaped> out;
    out.reserve(chars.size());
    for (const SizedChar& c : chars) {
        char32_t cp = c.codepoint == U'\t' ? U' ' : c.codepoint;
        if (cp == U'\r') {
            continue;
        }
        const int size = FontChain::ClampSize(c.size * style.pixelScale);
        if (cp == U'\n') {
            out.push_back({cp, primary, size, 0, 0, true});
            continue;
        }
        int face = fonts.FaceFor(cp, style.bold);
        if (face == FontChain::kNoFace) {
            ++missing;
            face = primary;
        }
        float kerning = 0;
        // Kerning is asked for only between neighbours of the same face and size; across a
        // newline, a font change or a size change it stays zero.
        if (!out.empty() && !out.back().newline && out.back().face == face && out.back().size == size) {
            kerning = static_cast<float>(fonts.Kerning(face, size, out.back().codepoint, cp));
        }
        out.push_back({cp, face, size, static_cast<float>(fonts.Advance(face, size, cp)), kerning, false});
    }
    return out;
}

// Leaves out the kerning of the first character, since its partner is on the line before. Compute
// advances its pen by the same rule, and the two must agree for alignment to fit the glyphs.
float Width(const std::vector<Shaped>& chars, int begin, int end) {
    float width = 0;
    for (int i = begin; i < end; ++i) {
        width += chars[i].advance + (i > begin ? chars[i].kerning : 0.0f);
    }
    return width;
}

int TrimmedEnd(const std::vector<Shaped>& chars, int begin, int end) {
    while (end > begin && IsSpace(chars[end - 1].codepoint)) {
        --end;
    }
    return end;
}

// Greedy line filling: a line ends at the last break opportunity before the character that does
// not fit, or right before that character when the line has no opportunity.
std::vector<Range> BreakLines(const std::vector<Shaped>& chars, float wrapWidth, int baseSize) {
    std::vector<Range> lines;
    int start = 0;
    int lastBreak = -1;
    float x = 0;
    int sizeHint = baseSize;
    const int n = static_cast<int>(chars.size());
    for (int i = 0; i < n; ++i) {
        const Shaped& c = chars[i];
        // The line stops before the newline and the next one starts after it. Its size is
        // remembered, so an empty last line gets a height.
        if (c.newline) {
            lines.push_back({start, i, c.size});
            sizeHint = c.size;
            start = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        if (i > start && CanBreakBetween(chars[i - 1].codepoint, c.codepoint)) {
            lastBreak = i;
        }
        // With advances of 10 and a width of 45, "ab cde" overflows at d (40 + 10): the line ends
        // before c, the last break, and x restarts at 10 for c. The loop runs again if the
        // carried-over part still leaves no room. Spaces never start a wrap and may hang past the
        // edge, and i > start lets a character wider than the box keep a line of its own.
        while (!IsSpace(c.codepoint) && i > start && x + c.kerning + c.advance > wrapWidth) {
            const int at = lastBreak > start ? lastBreak : i;
            lines.push_back({start, at, sizeHint});
            start = at;
            lastBreak = -1;
            x = Width(chars, start, i);
        }
        x += (i > start ? c.kerning : 0.0f) + c.advance;
    }
    // Text that ends in a newline gets an empty last line here, with start equal to n.
    if (n > 0) {
        lines.push_back({start, n, sizeHint});
    }
    return lines;
}

} // namespace

TextLayout::TextLayout(FontChain& fonts) : fonts_(fonts) {}

void TextLayout::Compute(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize,
                         Result& out) const {
    out = {};
    const int primary = fonts_.PrimaryFace(style.bold);
    if (utf8.empty() || primary == FontChain::kNoFace) {
        return;
    }
    const std::u32string text = DecodeUtf8(utf8);
    const std::vector<Shaped> chars = Shape(fonts_, text, style, out.missing);
    const int baseSize = FontChain::ClampSize(style.fontSize * style.pixelScale);
    // An infinite width turns wrapping off without a special case in BreakLines; a box width of
    // zero or less does the same.
    const float wrapWidth = style.wrap && boxSize.x > 0 ? boxSize.x : std::numeric_limits<float>::infinity();
    const std::vector<Range> ranges = BreakLines(chars, wrapWidth, baseSize);

    // Metrics are looked up once per size, and from the primary face, so a fallback glyph does not
    // change the height of its line.
    std::map<int, FontChain::LineMetrics> metrics;
    auto metricsOf = [&](int size) -> const FontChain::LineMetrics& {
        auto found = metrics.find(size);
        if (found == metrics.end()) {
            found = metrics.emplace(size, fonts_.Metrics(primary, size)).first;
        }
        return found->second;
    };

    float top = 0;
    for (const Range& range : ranges) {
        int ascent = 0;
        int lineSkip = 0;
        for (int i = range.begin; i < range.end; ++i) {
            ascent = std::max(ascent, metricsOf(chars[i].size).ascent);
            lineSkip = std::max(lineSkip, metricsOf(chars[i].size).lineSkip);
        }
        // An empty line has no characters to measure, so its height comes from the size hint.
        if (range.begin == range.end) {
            ascent = metricsOf(range.sizeHint).ascent;
            lineSkip = metricsOf(range.sizeHint).lineSkip;
        }
        Line line;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.glyphCount = range.end - range.begin;
        line.top = top;
        line.baseline = std::round(top + static_cast<float>(ascent));
        line.height = static_cast<float>(lineSkip);
        // Trailing spaces do not count for the width, so they do not shift centred or
        // right-aligned lines. They still become glyphs below.
        line.width = Width(chars, range.begin, TrimmedEnd(chars, range.begin, range.end));
        float pen = 0;
        for (int i = range.begin; i < range.end; ++i) {
            pen += i > range.begin ? chars[i].kerning : 0.0f;
            out.glyphs.push_back({chars[i].codepoint,
                                  chars[i].face,
                                  chars[i].size,
                                  {pen, line.baseline},
                                  chars[i].advance,
                                  static_cast<int>(out.lines.size())});
            pen += chars[i].advance;
        }
        out.size.x = std::max(out.size.x, line.width);
        // The content ends at the bottom of the last line, without extra spacing after it: two
        // lines of height 20 with lineSpacing 1.5 have tops 0 and 30 and a total height of 50.
        out.size.y = top + line.height;
        out.lines.push_back(line);
        top += line.height * style.lineSpacing;
    }

    // An axis without a box size uses the content's size, so lines still align against the widest
    // one.
    const float boxWidth = boxSize.x > 0 ? boxSize.x : out.size.x;
    const float boxHeight = boxSize.y > 0 ? boxSize.y : out.size.y;
    // Can be negative: content 120 high centred in a box of 100 starts at -10 and sticks out
    // equally on both sides. Rounding keeps the baselines, already whole, on whole pixels.
    const float dy = std::round((boxHeight - out.size.y) * AlignFactor(style.alignV));
    for (Line& line : out.lines) {
        line.left = std::round((boxWidth - line.width) * AlignFactor(style.alignH));
        line.top += dy;
        line.baseline += dy;
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            out.glyphs[i].pen += glm::vec2(line.left, dy);
        }
    }
}

void TextLayout::Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
    Result result;
    Compute(utf8, style, boxSize, result);
    glyphs_ = std::move(result.glyphs);
    lines_ = std::move(result.lines);
    contentSize_ = result.size;
    missing_ = result.missing;
}

// The height is passed as zero, meaning unset; alignment moves lines but does not change the size
// returned. A maxWidth of zero or less measures without wrapping.
glm::vec2 TextLayout::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) const {
    Result result;
    Compute(utf8, style, {maxWidth, 0.0f}, result);
    return result.size;
}

void TextLayout::AddTo(DrawList& list, GlyphAtlas& atlas, glm::vec2 boxTopLeft, glm::u8vec4 color,
                       const SortKey& key, std::optional<IntRect> clip) const {
    glm::mat3 toScreen(1.0f);
    // The matrix is stored by columns, so the third column holds the translation.
    toScreen[2] = glm::vec3(boxTopLeft, 1.0f);
    AddTo(list, atlas, toScreen, color, key, clip);
}

// skipFirst and skipCount are indices into the stored glyphs, where spaces count and newlines do
// not.
void TextLayout::AddTo(DrawList& list, GlyphAtlas& atlas, const glm::mat3& boxToScreen, glm::u8vec4 color,
                       const SortKey& key, std::optional<IntRect> clip, int skipFirst, int skipCount) const {
    struct Batch {
        const Texture* page;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    glm::mat3 m = boxToScreen;
    const bool unscaled = m[0][0] == 1.0f && m[1][1] == 1.0f && m[0][1] == 0.0f && m[1][0] == 0.0f;
    if (unscaled) {
        // Glyph bitmaps are drawn pixel for pixel; a fractional offset would blur every one.
        m[2][0] = std::round(m[2][0]);
        m[2][1] = std::round(m[2][1]);
    }
    auto toScreen = [&m](glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); };
    // One batch per atlas page, in order of first use, because a draw state names a single
    // texture.
    std::vector<Batch> batches;
    for (int i = 0; i < static_cast<int>(glyphs_.size()); ++i) {
        const Glyph& g = glyphs_[static_cast<size_t>(i)];
        if (IsSpace(g.codepoint) || (i >= skipFirst && i < skipFirst + skipCount)) {
            continue;
        }
        const GlyphAtlas::Glyph& image = atlas.Get(g.face, g.pixelSize, g.codepoint);
        if (image.page == nullptr) {
            continue;
        }
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const Batch& b) { return b.page == image.page; });
        if (batch == batches.end()) {
            batches.push_back({image.page, {}, {}});
            // push_back may move the storage, so the iterator is taken anew.
            batch = batches.end() - 1;
        }
        const glm::vec2 topLeft = g.pen + glm::vec2(image.offset);
        const glm::vec2 size(image.rect.w, image.rect.h);
        const glm::vec2 pageSize(image.page->width(), image.page->height());
        const glm::vec2 uv0 = glm::vec2(image.rect.x, image.rect.y) / pageSize;
        const glm::vec2 uv1 = glm::vec2(image.rect.x + image.rect.w, image.rect.y + image.rect.h) / pageSize;
        const auto base = static_cast<uint32_t>(batch->vertices.size());
        batch->vertices.push_back({toScreen(topLeft), color, uv0});
        batch->vertices.push_back({toScreen(topLeft + glm::vec2(size.x, 0)), color, {uv1.x, uv0.y}});
        batch->vertices.push_back({toScreen(topLeft + size), color, uv1});
        batch->vertices.push_back({toScreen(topLeft + glm::vec2(0, size.y)), color, {uv0.x, uv1.y}});
        batch->indices.insert(batch->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Every batch goes in with the same key and clip.
    for (const Batch& batch : batches) {
        list.AddTriangles(batch.vertices, batch.indices, DrawState{batch.page, BlendMode::Alpha, clip}, key);
    }
}

} // namespace engine
