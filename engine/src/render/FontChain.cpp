/*
 * Chooses which installed font draws a code point, then answers spacing and bitmap questions about
 * the chosen face. Fontconfig names the font files, SDL_ttf opens them, and two ordered lists of
 * face ids, regular and bold, decide which face is asked first. FaceFor walks a list and, if no
 * face there has the glyph, lengthens the lists with a CJK face and then with fallbacks found by
 * code point. The metric and raster calls take the resulting id and share one table of opened
 * fonts. Faces are appended and not removed, so an id keeps its meaning for the object's lifetime.
 */
#include "engine/render/FontChain.h"

#include "engine/core/Log.h"

#include "render/FontPathCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

constexpr char kLatinFamily[] = "DejaVu Sans";
constexpr char kCjkFamily[] = "WenQuanYi Micro Hei";
// Stands for Chinese coverage when kCjkFamily is not installed: a font that has this character is
// accepted instead.
constexpr char32_t kCjkProbe = U'关';
constexpr int kCoverageSize = 16; // any size answers "does the face have this glyph"
// Counts files tried, not faces accepted: a file that turns out to lack the glyph uses up a place
// too.
constexpr int kMaxFallbackFaces = 8;

struct FcMatch {
    std::string family;
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    bool covers = true; // has the code point the match was asked for
};

// Resolves a pattern to the best installed font; takes ownership of the pattern.
std::optional<FcMatch> Resolve(FcPattern* pattern, char32_t mustCover = 0) {
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configured substitutions and then the defaults must be applied before FcFontMatch, which
    // expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) {
        return std::nullopt;
    }
    FcMatch match;
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch) {
        // The string belongs to the font pattern, so it is copied before that pattern is
        // destroyed; the charset below is consulted before then for the same reason.
        match.file = reinterpret_cast<const char*>(text);
    }
    if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch) {
        match.family = reinterpret_cast<const char*>(text);
    }
    FcPatternGetInteger(font, FC_INDEX, 0, &match.index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &match.weight);
    // FcFontMatch returns the closest font even if it lacks the requested character, so coverage
    // is checked on the result.
    if (mustCover != 0) {
        FcCharSet* charset = nullptr;
        match.covers = FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
                       FcCharSetHasChar(charset, mustCover);
    }
    FcPatternDestroy(font);
    if (match.file.empty()) {
        return std::nullopt;
    }
    return match;
}

std::optional<FcMatch> ByFamily(const char* family, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    return Resolve(pattern);
}

// Rejects a closest match that lacks the character, whereas ByFamily takes whatever comes nearest.
// The language is a preference and is not checked on the result.
std::optional<FcMatch> ByCodepoint(char32_t codepoint, const char* lang = nullptr) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    // The pattern keeps its own reference to the set, so this one can be released at once.
    FcCharSetDestroy(charset);
    if (lang != nullptr) {
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    }
    std::optional<FcMatch> match = Resolve(pattern, codepoint);
    return match && match->covers ? match : std::nullopt;
}

std::string CodepointName(char32_t codepoint) {
    char text[16];
    SDL_snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}

bool SameFamily(const std::string& a, const char* b) {
    return SDL_strcasecmp(a.c_str(), b) == 0;
}

// Face in the upper 32 bits, size in the lower: face 2 at 16 px gives 0x0000000200000010.
uint64_t FontKey(int face, int size) {
    return (static_cast<uint64_t>(face) << 32) | static_cast<uint32_t>(size);
}

// Face from bit 48, size from bit 32, code point below: face 1, 16 px, U+0041 gives
// 0x0001001000000041. A size of 65536 or more would spill into the face bits.
uint64_t GlyphKey(int face, int size, char32_t codepoint) {
    return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(size) << 32) | codepoint;
}

} // namespace

struct FontChain::Impl {
    // A face id is an index into this vector, and the chains and caches store ids, so entries must
    // not be reordered or removed.
    std::vector<Face> faces;
    // Face ids in order of preference; the front one is the primary face.
    std::vector<int> regular;
    std::vector<int> bold;
    // Owned here: filled by Open, closed by the FontChain destructor.
    std::unordered_map<uint64_t, TTF_Font*> fonts;
    std::unordered_map<uint32_t, int> coverage; // code point (top bit: bold chain) -> face
    std::unordered_map<uint64_t, int> advances;
    // Same keys as `fonts`. Remembering a failed open keeps the file from being retried, and the
    // error from being logged, on later requests.
    std::unordered_set<uint64_t> unopenable;
    std::unordered_set<std::string> fallbackFiles; // files already tried for missing code points
    // Shared by the regular and bold searches, so a missing code point is logged once rather than
    // once per chain.
    std::unordered_set<char32_t> reportedMissing;
    bool ttfReady = false;
    bool cjkLooked = false;
    FontPathCache cache;

    explicit Impl(std::string cacheFile) : cache(std::move(cacheFile)) {}

    // The font of a family, from the cache while its file is there, else from fontconfig; only
    // a match of the family itself is kept, so a stand-in is asked for again in later runs.
    std::optional<FcMatch> Named(const std::string& key, const char* family, int weight) {
        // The family is compared as well as the key, so an entry stored for a different family is
        // passed over once the family asked for changes.
        if (auto entry = cache.Find(key); entry && SameFamily(entry->family, family)) {
            return FcMatch{entry->family, entry->file, entry->index, entry->weight, true};
        }
        std::optional<FcMatch> match = ByFamily(family, weight);
        if (match && SameFamily(match->family, family)) {
            cache.Store(key, {match->family, match->file, match->index, match->weight});
        }
        return match;
    }

    // Returns the id of an equal face if there is one. The same file may give two faces, plain and
    // synthetic bold, because the style is set on the opened font.
    int AddFace(const FcMatch& match, bool syntheticBold) {
        for (size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].file == match.file && faces[i].index == match.index &&
                faces[i].syntheticBold == syntheticBold) {
                return static_cast<int>(i);
            }
        }
        faces.push_back({match.family, match.file, match.index, syntheticBold});
        return static_cast<int>(faces.size()) - 1;
    }

    void AddToChain(std::vector<int>& chain, int face) {
        if (std::find(chain.begin(), chain.end(), face) == chain.end()) {
            chain.push_back(face);
        }
    }

    void FindLatin() {
        std::optional<FcMatch> regularMatch = Named("latin", kLatinFamily, FC_WEIGHT_REGULAR);
        if (!regularMatch) {
            Log::Error("Font not found: {0}, and fontconfig offers no replacement", kLatinFamily);
            return;
        }
        if (!SameFamily(regularMatch->family, kLatinFamily)) {
            Log::Error("Font not found: {0}; using {1}", kLatinFamily, regularMatch->family);
        }
        AddToChain(regular, AddFace(*regularMatch, false));
        std::optional<FcMatch> boldMatch = Named("latin-bold", regularMatch->family.c_str(), FC_WEIGHT_BOLD);
        // Fontconfig answers with the nearest weight, which may be the regular cut again; below
        // demibold the regular file is used with synthetic bold.
        if (boldMatch && boldMatch->weight >= FC_WEIGHT_DEMIBOLD) {
            AddToChain(bold, AddFace(*boldMatch, false));
        } else {
            AddToChain(bold, AddFace(*regularMatch, true));
        }
    }

    void FindCjk() {
        // Set before searching, so a failed search counts as done too; Find relies on this to call
        // FindCjk once and not recurse forever.
        cjkLooked = true;
        std::optional<FcMatch> match = Named("cjk", kCjkFamily, FC_WEIGHT_REGULAR);
        if (!match || !SameFamily(match->family, kCjkFamily)) {
            match = ByCodepoint(kCjkProbe, "zh-cn");
            if (!match) {
                Log::Error("Font not found: {0}, and no installed font has Chinese characters", kCjkFamily);
                return;
            }
            Log::Error("Font not found: {0}; using {1}", kCjkFamily, match->family);
        }
        AddToChain(regular, AddFace(*match, false));
        // A face that is already heavy serves both chains; a lighter one gets a second face with
        // synthetic bold.
        AddToChain(bold, AddFace(*match, match->weight < FC_WEIGHT_DEMIBOLD));
        Log::Info("Font: {0} ({1})", match->family, match->file);
    }

    // Returns the font for a face and size, opening it on first use. The result is null for an id
    // out of range, when SDL_ttf did not start, or when the file failed to open before. Callers
    // must not close it.
    TTF_Font* Open(int face, int size) {
        if (face < 0 || face >= static_cast<int>(faces.size()) || !ttfReady) {
            return nullptr;
        }
        const uint64_t key = FontKey(face, size);
        if (auto found = fonts.find(key); found != fonts.end()) {
            return found->second;
        }
        if (unopenable.count(key) != 0) {
            return nullptr;
        }
        const Face& f = faces[face];
        TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), size, f.index);
        if (font == nullptr) {
            Log::Error("Font {0} ({1}) could not be opened at {2} px: {3}", f.family, f.file, size,
                       TTF_GetError());
            unopenable.insert(key);
            return nullptr;
        }
        if (f.syntheticBold) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        fonts.emplace(key, font);
        return font;
    }

    bool Provides(int face, char32_t codepoint) {
        TTF_Font* font = Open(face, kCoverageSize);
        return font != nullptr && TTF_GlyphIsProvided32(font, codepoint) != 0;
    }

    // Looks for an installed font with the code point and appends it to both chains.
    int AddFallbackFor(char32_t codepoint) {
        if (fallbackFiles.size() >= kMaxFallbackFaces) {
            return kNoFace;
        }
        std::optional<FcMatch> match = ByCodepoint(codepoint);
        // The file is recorded before it is tested, so a second match of the same file ends the
        // search, whether or not it proved useful the first time.
        if (!match || !fallbackFiles.insert(match->file + "#" + std::to_string(match->index)).second) {
            return kNoFace;
        }
        const int face = AddFace(*match, false);
        // Fontconfig's character data is confirmed against the opened font. A face that fails here
        // keeps its id but joins neither chain.
        if (!Provides(face, codepoint)) {
            return kNoFace;
        }
        AddToChain(regular, face);
        AddToChain(bold, AddFace(*match, match->weight < FC_WEIGHT_DEMIBOLD));
        Log::Info("Font {0} added for {1}", match->family, CodepointName(codepoint));
        return face;
    }

    // Returns the first face in the chain that has the code point. If none has it, the chains are
    // extended and searched again: first with the CJK face, then with a fallback. The search ends
    // because cjkLooked stays set and a fallback file is accepted once.
    int Find(char32_t codepoint, bool useBold) {
        for (int face : useBold ? bold : regular) {
            if (Provides(face, codepoint)) {
                return face;
            }
        }
        // Most runs show no Chinese: the CJK face is looked up with the first code point the
        // Latin one lacks, and takes its place in the chains before any other fallback.
        if (!cjkLooked) {
            FindCjk();
            return Find(codepoint, useBold);
        }
        const int added = AddFallbackFor(codepoint);
        if (added == kNoFace) {
            return kNoFace;
        }
        // Searched again instead of returning `added`, which is the regular face: for a light font
        // the bold chain holds a different id with synthetic bold.
        return Find(codepoint, useBold);
    }
};

FontChain::FontChain(std::string cacheFile) : impl_(std::make_unique<Impl>(std::move(cacheFile))) {
    impl_->ttfReady = TTF_Init() == 0;
    if (!impl_->ttfReady) {
        Log::Error("FontChain: SDL_ttf could not start: {0}", TTF_GetError());
        return;
    }
    // Only the Latin family is looked up at start; it has to come first because the order of
    // adding is the order of preference.
    impl_->FindLatin();
    for (int face : impl_->regular) {
        Log::Info("Font: {0} ({1})", impl_->faces[face].family, impl_->faces[face].file);
    }
    if (impl_->regular.empty()) {
        impl_->FindCjk(); // without a Latin face the CJK one leads the chains
    }
}

// Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
FontChain::~FontChain() {
    for (auto& [key, font] : impl_->fonts) {
        TTF_CloseFont(font);
    }
    if (impl_->ttfReady) {
        TTF_Quit();
    }
}

bool FontChain::ok() const {
    return impl_->ttfReady && !impl_->regular.empty();
}

int FontChain::FaceFor(char32_t codepoint, bool bold) {
    // Code points end at 0x10FFFF, so the top bit is free to mark bold: U+5173 in bold has the key
    // 0x80005173.
    const uint32_t key = static_cast<uint32_t>(codepoint) | (bold ? 0x80000000u : 0u);
    if (auto found = impl_->coverage.find(key); found != impl_->coverage.end()) {
        return found->second;
    }
    const int face = impl_->Find(codepoint, bold);
    // kNoFace is stored as well, so a missing character costs one search per chain. A found face
    // stays the right answer because chains grow only at the end.
    impl_->coverage.emplace(key, face);
    if (face == kNoFace && impl_->reportedMissing.insert(codepoint).second) {
        Log::Error("Text: no installed font has {0}", CodepointName(codepoint));
    }
    return face;
}

int FontChain::PrimaryFace(bool bold) const {
    const std::vector<int>& faces = chain(bold);
    return faces.empty() ? kNoFace : faces.front();
}

const std::vector<int>& FontChain::chain(bool bold) const {
    return bold ? impl_->bold : impl_->regular;
}

// Throws std::out_of_range for an unknown id, and a negative one becomes a huge index that throws
// too. A later FaceFor may add a face and move the vector's storage, so do not hold the reference
// across it.
const FontChain::Face& FontChain::face(int id) const {
    return impl_->faces.at(static_cast<size_t>(id));
}

int FontChain::faceCount() const {
    return static_cast<int>(impl_->faces.size());
}

// Rounds to whole pixels within 1 and kMaxPixelSize: 12.5 becomes 13, and 0.2 rounds to 0 and is
// raised to 1. Infinities and NaN give 1, as lround has no defined result for them.
int FontChain::ClampSize(float pixelSize) {
    if (!std::isfinite(pixelSize)) {
        return 1;
    }
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
}

FontChain::LineMetrics FontChain::Metrics(int face, int pixelSize) {
    TTF_Font* font = impl_->Open(face, pixelSize);
    if (font == nullptr) {
        return {};
    }
    // SDL_ttf gives the descent as a negative number below the baseline; it is negated here, so -4
    // becomes 4.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int FontChain::Advance(int face, int pixelSize, char32_t codepoint) {
    // SDL_ttf's own glyph cache holds 256 entries, so CJK text would keep reloading outlines.
    const uint64_t key = GlyphKey(face, pixelSize, codepoint);
    if (auto found = impl_->advances.find(key); found != impl_->advances.end()) {
        return found->second;
    }
    TTF_Font* font = impl_->Open(face, pixelSize);
    // Stays 0 when the font cannot be opened, and that 0 is stored like a real advance.
    int advance = 0;
    if (font != nullptr) {
        TTF_GlyphMetrics32(font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance);
    }
    impl_->advances.emplace(key, advance);
    return advance;
}

int FontChain::Kerning(int face, int pixelSize, char32_t left, char32_t right) {
    TTF_Font* font = impl_->Open(face, pixelSize);
    return font != nullptr ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

// Returns false only if the font cannot be opened. A glyph without ink returns true with width 0,
// which GlyphAtlas::Get turns into a glyph with no page.
bool FontChain::Rasterize(int face, int pixelSize, char32_t codepoint, GlyphBitmap& out) {
    out = {};
    TTF_Font* font = impl_->Open(face, pixelSize);
    if (font == nullptr) {
        return false;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order in memory on any platform, so the alpha of pixel x is at x * 4 +
    // 3.
    SDL_Surface* surface =
        rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        return true; // SDL_ttf renders nothing for an empty glyph such as a space
    }
    // SDL_ttf puts the pen at x = max(0, -minX) and the baseline at ascent, moved down when the
    // glyph rises above the ascent.
    const int penX = std::max(0, -minX);
    const int ascent = TTF_FontAscent(font);
    // With an ascent of 15 and maxY = 18 the baseline moves to row 18, so ink starting in row 0
    // gets a vertical offset of -18.
    const int baseline = std::max(0, maxY - ascent) + ascent;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // The box starts inside out, so a surface without a visible pixel leaves right < left and
    // `out` stays empty.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[y * surface->pitch + x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= left) {
        // Both edges are inclusive: ink in columns 2 to 7 is 6 pixels wide.
        out.width = right - left + 1;
        out.height = bottom - top + 1;
        out.offset = {left - penX, top - baseline};
        out.alpha.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                out.alpha[static_cast<size_t>(y) * out.width + x] =
                    pixels[(top + y) * surface->pitch + (left + x) * 4 + 3];
            }
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

} // namespace engine
