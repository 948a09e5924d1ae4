#pragma once

#include "engine/render/IntRect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontChain;
class RenderDevice;
class Texture;

// Rasterised glyphs packed into shared textures (pages), each glyph rasterised once per face and
// pixel size. Pages are white with the glyph coverage in alpha, so vertex colours tint them.
// A new page is opened when the current one is full.
class GlyphAtlas {
public:
    struct Glyph {
        const Texture* page = nullptr; // null for a glyph without ink (a space)
        IntRect rect;                  // where the ink is on the page
        glm::ivec2 offset{0};          // ink top-left relative to the pen on the baseline (y down)
    };

    // Device and fonts must outlive the atlas. pageSize is clamped to 256..4096.
    GlyphAtlas(RenderDevice& device, FontChain& fonts, int pageSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rasterised on first use. The reference stays valid until Clear().
    const Glyph& Get(int face, int pixelSize, char32_t codepoint);

    // Forgets every glyph and page. Draw lists that still refer to the pages must be flushed first.
    void Clear();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Glyphs rasterised since creation (or Clear): stays put while the same text is redrawn.
    int rasterisedCount() const { return rasterised_; }
    // The bytes held for converting a glyph's coverage into page pixels: the largest glyph's.
    size_t scratchBytes() const { return scratch_.capacity(); }
    FontChain& fonts() const { return fonts_; }

private:
    bool Place(int width, int height, IntRect& rect);
    bool OpenPage();

    RenderDevice& device_;
    FontChain& fonts_;
    int pageSize_;
    std::vector<std::unique_ptr<Texture>> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int rasterised_ = 0;
    std::vector<uint8_t> scratch_;
};

} // namespace engine
