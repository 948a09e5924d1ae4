#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/FontChain.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// Transparent pixels between glyphs, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;

uint64_t Key(int face, int size, char32_t codepoint) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(face)) << 48) | (static_cast<uint64_t>(size) << 32) |
           codepoint;
}

} // namespace

GlyphAtlas::GlyphAtlas(RenderDevice& device, FontChain& fonts, int pageSize)
    : device_(device), fonts_(fonts), pageSize_(std::clamp(pageSize, 256, 4096)) {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    rasterised_ = 0;
}

bool GlyphAtlas::OpenPage() {
    // The blank page goes once it is uploaded: kept as the glyphs' scratch, it would hold a page's
    // worth (4 MB at 1024 px) for the life of the atlas where a glyph needs a few kB.
    const std::vector<uint8_t> blank(static_cast<size_t>(pageSize_) * pageSize_ * 4, 0);
    std::unique_ptr<Texture> page = Texture::FromPixels(device_, pageSize_, pageSize_, blank,
                                                        Log::Format("glyph page {0}", pages_.size()));
    if (!page) {
        return false;
    }
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return true;
}

// Shelf packing: glyphs go left to right on a shelf as tall as its tallest glyph.
bool GlyphAtlas::Place(int width, int height, IntRect& rect) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > pageSize_ || h > pageSize_) {
        return false;
    }
    if (pages_.empty() || shelfX_ + w > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > pageSize_) {
        if (!OpenPage()) {
            return false;
        }
    }
    rect = {shelfX_, shelfY_, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, int pixelSize, char32_t codepoint) {
    const uint64_t key = Key(face, pixelSize, codepoint);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    Glyph& glyph = glyphs_[key];
    FontChain::GlyphBitmap bitmap;
    ++rasterised_;
    if (!fonts_.Rasterize(face, pixelSize, codepoint, bitmap) || bitmap.width == 0) {
        return glyph;
    }
    IntRect rect;
    if (!Place(bitmap.width, bitmap.height, rect)) {
        Log::Error("GlyphAtlas: glyph of {0} x {1} px does not fit a {2} px page", bitmap.width,
                   bitmap.height, pageSize_);
        return glyph;
    }
    scratch_.resize(bitmap.alpha.size() * 4);
    for (size_t i = 0; i < bitmap.alpha.size(); ++i) {
        scratch_[i * 4 + 0] = 255;
        scratch_[i * 4 + 1] = 255;
        scratch_[i * 4 + 2] = 255;
        scratch_[i * 4 + 3] = bitmap.alpha[i];
    }
    if (pages_.back()->Update(rect, scratch_.data(), bitmap.width * 4)) {
        glyph.page = pages_.back().get();
        glyph.rect = rect;
        glyph.offset = bitmap.offset;
    }
    return glyph;
}

} // namespace engine
