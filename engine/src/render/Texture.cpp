/*
 * Wraps an SDL texture with its size and name, plus hints about its pixels: one plain colour, the
 * box that holds visible pixels, or a plain area around the middle. The factories FromFile,
 * FromPixels and CreateTarget log a failure and return null, and otherwise hand over the sole
 * owner. The hints are worked out from the pixels in main memory while these are at hand. Update
 * replaces pixels in place and drops the colour hints, which may no longer hold.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

#include "render/ImageLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

void Prepare(SDL_Texture* texture) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Only small images are looked at: a plain colour is drawn from a tiny image, and a large one
// would cost its load a pass over every pixel.
constexpr int kPlainMaxPixels = 64 * 64;

// The colour shared by every pixel of rows of RGBA bytes, if they share one.
std::optional<glm::u8vec4> PlainColor(const uint8_t* pixels, int width, int height, size_t pitch) {
    // The caller makes sure there is at least one pixel, since the first is read without a check.
    if (width * height > kPlainMaxPixels) {
        return std::nullopt;
    }
    const glm::u8vec4 first(pixels[0], pixels[1], pixels[2], pixels[3]);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = pixels + y * pitch;
        for (int x = 0; x < width; ++x, p += 4) {
            if (glm::u8vec4(p[0], p[1], p[2], p[3]) != first) {
                return std::nullopt;
            }
        }
    }
    return first;
}

// The software renderer blends a texture of the window's own pixel layout many times faster than
// one it has to convert pixel by pixel; OpenGL takes RGBA bytes as they are.
Uint32 PixelFormatFor(const RenderDevice& device) {
    // ARGB8888 names a packed 32-bit value and RGBA32 a byte order, so the two differ in memory
    // and Upload has to convert between them.
    return device.isSoftware() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

// RGBA bytes into a texture of the given format, converted on the way when it is another.
bool Upload(SDL_Texture* texture, Uint32 format, const SDL_Rect& area, const uint8_t* rgba, int pitch) {
    if (format == SDL_PIXELFORMAT_RGBA32) {
        return SDL_UpdateTexture(texture, &area, rgba, pitch) == 0;
    }
    // The converted copy is packed tightly, area.w * 4 bytes a row, whatever the pitch of the
    // source.
    std::vector<uint8_t> converted(static_cast<size_t>(area.w) * area.h * 4);
    return SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, converted.data(),
                             area.w * 4) == 0 &&
           SDL_UpdateTexture(texture, &area, converted.data(), area.w * 4) == 0;
}

constexpr int kInkMaxPixels = 1024 * 1024;

// The uv box of the pixels that are not fully transparent, grown by a texel for filtering; empty
// when it is most of the image (nothing to gain) or the image has no alpha or is large.
std::optional<glm::vec4> InkUv(SDL_Surface* surface) {
    // Checked before the conversion, so a large or opaque image costs neither a copy nor a scan.
    if (surface->w * surface->h > kInkMaxPixels || !SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    // The box starts inside out, so the first visible pixel sets all four sides; x1 still at -1
    // afterwards means there was none.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    if (x1 < 0) {
        return std::nullopt; // nothing drawn at all: leave such art as it is
    }
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    // x1 and y1 turn from the last pixel into an exclusive end, which takes one of the two steps;
    // the other is the filtering margin. In an image 100 wide, ink in columns 10 to 19 becomes 9
    // to 21, so u runs from 0.09 to 0.21.
    x1 = std::min(w, x1 + 2);
    y1 = std::min(h, y1 + 2);
    if (static_cast<double>(x1 - x0) * (y1 - y0) > 0.8 * w * h) {
        return std::nullopt;
    }
    return glm::vec4(float(x0) / w, float(y0) / h, float(x1) / w, float(y1) / h);
}

constexpr int kPlainMiddleMaxPixels = 256 * 256;

// Grows a box from the middle pixel of rows of RGBA bytes, a row or column at a time, while every
// pixel added has the middle's colour.
std::optional<Texture::PlainBox> PlainMiddle(const uint8_t* pixels, int width, int height, size_t pitch) {
    if (width * height > kPlainMiddleMaxPixels || width < 3 || height < 3) {
        return std::nullopt;
    }
    const auto at = [&](int x, int y) {
        const uint8_t* p = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    const glm::u8vec4 color = at(width / 2, height / 2);
    const auto plain = [&](int x0, int y0, int x1, int y1) { // inclusive
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (at(x, y) != color) {
                    return false;
                }
            }
        }
        return true;
    };
    int x0 = width / 2, x1 = x0, y0 = height / 2, y1 = y0;
    // Each pass tries all four sides, and a side moves only if its whole new strip has the colour,
    // so the box is plain at every step. It ends when no side can move. In a 5 x 5 image with a
    // border one pixel wide in another colour, it grows from pixel (2, 2) to 1..3 both ways, which
    // is uv 0.2 to 0.8. The result depends on the order of the sides and need not be the largest
    // plain box.
    for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && plain(x0 - 1, y0, x0 - 1, y1)) {
            --x0;
            grew = true;
        }
        if (x1 < width - 1 && plain(x1 + 1, y0, x1 + 1, y1)) {
            ++x1;
            grew = true;
        }
        if (y0 > 0 && plain(x0, y0 - 1, x1, y0 - 1)) {
            --y0;
            grew = true;
        }
        if (y1 < height - 1 && plain(x0, y1 + 1, x1, y1 + 1)) {
            ++y1;
            grew = true;
        }
    }
    // The box never grew past the middle pixel, so there is no area to report.
    if (x1 == x0 && y1 == y0) {
        return std::nullopt;
    }
    const float w = float(width), h = float(height);
    return Texture::PlainBox{glm::vec4(x0 / w, y0 / h, (x1 + 1) / w, (y1 + 1) / h), color};
}

std::optional<Texture::PlainBox> PlainMiddle(SDL_Surface* surface) {
    // The same limit as in the overload for raw pixels, tested early to spare large images the
    // conversion.
    if (surface->w * surface->h > kPlainMiddleMaxPixels) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    // The surface's own pitch is passed on because its rows may be padded.
    auto box = PlainMiddle(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return box;
}

std::optional<glm::u8vec4> PlainColor(SDL_Surface* surface) {
    if (surface->w * surface->h > kPlainMaxPixels) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    auto color = PlainColor(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return color;
}

} // namespace

// Takes over the SDL texture, which the destructor frees. The size is read back from SDL, so
// callers need not pass it.
Texture::Texture(RenderDevice& device, SDL_Texture* texture, std::string name, bool target)
    : texture_(texture), deviceAlive_(device.aliveToken()), name_(std::move(name)), target_(target) {
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
    Prepare(texture_);
}

Texture::~Texture() {
    // SDL frees every texture with its renderer; freeing one again afterwards would be a double free.
    if (texture_ != nullptr && !deviceAlive_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}

std::unique_ptr<Texture> Texture::FromFile(RenderDevice& device, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("Texture not found: {0}", path);
        return nullptr;
    }
    const ImageLibrary* images = ImageLibrary::Get();
    SDL_Surface* surface = images != nullptr ? images->Load(path.c_str()) : nullptr;
    if (surface == nullptr) {
        Log::Error("Texture could not be loaded: {0} ({1})", path,
                   images != nullptr ? SDL_GetError() : ImageLibrary::error());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(device.sdlRenderer(), surface);
    // The hints need the surface's pixels, so they are computed before it is freed, and skipped
    // when there is no texture to attach them to.
    const auto plain = texture != nullptr ? PlainColor(surface) : std::nullopt;
    const auto ink = texture != nullptr ? InkUv(surface) : std::nullopt;
    const auto middle = texture != nullptr ? PlainMiddle(surface) : std::nullopt;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error("Texture could not be created: {0} ({1})", path, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> result(new Texture(device, texture, path, false));
    result->plainColor_ = plain;
    result->inkUv_ = ink;
    result->plainMiddle_ = middle;
    return result;
}

std::unique_ptr<Texture> Texture::FromPixels(RenderDevice& device, int width, int height,
                                             std::span<const uint8_t> rgba, std::string name) {
    // Widened to size_t before multiplying, so large sizes do not overflow int. More bytes than
    // needed are accepted and the rest is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture {0}: {1} bytes do not make a {2} x {3} RGBA image", name, rgba.size(), width,
                   height);
        return nullptr;
    }
    const Uint32 format = PixelFormatFor(device);
    SDL_Texture* texture =
        SDL_CreateTexture(device.sdlRenderer(), format, SDL_TEXTUREACCESS_STATIC, width, height);
    // No Texture owns the SDL texture yet, so a failed upload has to destroy it by hand.
    if (texture == nullptr || !Upload(texture, format, {0, 0, width, height}, rgba.data(), width * 4)) {
        Log::Error("Texture {0} could not be created: {1}", name, SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    std::unique_ptr<Texture> result(new Texture(device, texture, std::move(name), false));
    result->plainColor_ = PlainColor(rgba.data(), width, height, static_cast<size_t>(width) * 4);
    result->plainMiddle_ = PlainMiddle(rgba.data(), width, height, static_cast<size_t>(width) * 4);
    return result;
}

std::unique_ptr<Texture> Texture::CreateTarget(RenderDevice& device, int width, int height,
                                               std::string name) {
    SDL_Renderer* renderer = device.sdlRenderer();
    SDL_Texture* texture =
        width > 0 && height > 0
            ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height)
            : nullptr;
    if (texture == nullptr) {
        Log::Error("Texture {0}: render target {1} x {2} could not be created: {3}", name, width, height,
                   SDL_GetError());
        return nullptr;
    }
    // A new target's contents are undefined until drawn to, so it is cleared to transparent. The
    // previous target is put back, so a caller in the middle of drawing elsewhere can carry on.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return std::unique_ptr<Texture>(new Texture(device, texture, std::move(name), true));
}

bool Texture::Update(const IntRect& rect, const uint8_t* rgba, int pitch) {
    // The rectangle must lie wholly inside the image; it is refused, not clipped.
    if (rect.empty() || rect.x < 0 || rect.y < 0 || rect.x + rect.w > width_ || rect.y + rect.h > height_) {
        Log::Error("Texture {0}: update rectangle {1},{2} {3}x{4} lies outside the {5} x {6} image", name_,
                   rect.x, rect.y, rect.w, rect.h, width_, height_);
        return false;
    }
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    // Cleared before the upload, so the hints are gone even if it fails.
    plainColor_.reset(); // whatever the new pixels are
    plainMiddle_.reset();
    // Asks the texture for its format because it depends on how it was made: FromPixels chooses by
    // device, and for FromFile SDL chooses. Upload then converts if needed.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    if (!Upload(texture_, format, area, rgba, pitch)) {
        Log::Error("Texture {0} could not be updated: {1}", name_, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
