#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The fonts text is drawn with, found through fontconfig: DejaVu Sans (regular and bold) for
// Latin, WenQuanYi Micro Hei for CJK (looked up with the first code point the Latin face lacks,
// so a run that shows no Chinese never asks for it). SDL2_ttf draws each glyph from one font only, so every
// code point is drawn with the first face of the chain that has it; a code point none of them has is looked
// up once in all installed fonts. Opened fonts are cached per face and pixel size. Sizes are in pixels (the
// em size); they are clamped to 1..kMaxPixelSize.
class FontChain {
public:
    struct Face {
        std::string family;
        std::string file;
        int index = 0;              // face inside a collection (.ttc)
        bool syntheticBold = false; // the file has no bold weight: SDL_ttf emboldens it
    };
    struct LineMetrics {
        int ascent = 0;   // baseline to the top of the line
        int descent = 0;  // baseline to the bottom, positive downwards
        int lineSkip = 0; // baseline to baseline
    };
    // A glyph's ink as coverage (0..255), rows top to bottom, tightly packed.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        glm::ivec2 offset{0}; // top-left of the ink relative to the pen on the baseline (y down)
        std::vector<uint8_t> alpha;
    };

    static constexpr int kMaxPixelSize = 400;
    static constexpr int kNoFace = -1;

    // `cacheFile` keeps the font files fontconfig named, so later runs skip fontconfig (empty: none).
    explicit FontChain(std::string cacheFile = {});
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // False when not a single font was found (logged): text then draws nothing.
    bool ok() const;
    // The face that draws the code point, or kNoFace when no installed font has it.
    int FaceFor(char32_t codepoint, bool bold);
    // The chain's first face: whose line metrics text uses, and whose box marks a missing glyph.
    int PrimaryFace(bool bold) const;
    const std::vector<int>& chain(bool bold) const;
    const Face& face(int id) const;
    int faceCount() const;

    LineMetrics Metrics(int face, int pixelSize);
    int Advance(int face, int pixelSize, char32_t codepoint);
    // Kerning between two code points of the same face, in pixels.
    int Kerning(int face, int pixelSize, char32_t left, char32_t right);
    // False when the face cannot draw at all (logged). A glyph with no ink (a space) gives an
    // empty bitmap and true.
    bool Rasterize(int face, int pixelSize, char32_t codepoint, GlyphBitmap& out);

    static int ClampSize(float pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
