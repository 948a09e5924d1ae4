#pragma once

#include "engine/render/IntRect.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct SDL_Texture;

namespace engine {

class RenderDevice;

// An image on the renderer. Owns its SDL_Texture. Filtering is linear.
class Texture {
public:
    // A PNG (or any format SDL_image reads). Null when missing or unreadable (logged).
    static std::unique_ptr<Texture> FromFile(RenderDevice& device, const std::string& path);
    // Rows top to bottom, 4 bytes per pixel r, g, b, a; rgba holds at least width * height * 4
    // bytes. Null on bad sizes or a renderer failure (logged).
    static std::unique_ptr<Texture> FromPixels(RenderDevice& device, int width, int height,
                                               std::span<const uint8_t> rgba, std::string name = "pixels");
    // A texture that RenderDevice::SetTarget can draw into; starts transparent.
    static std::unique_ptr<Texture> CreateTarget(RenderDevice& device, int width, int height,
                                                 std::string name = "target");

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isTarget() const { return target_; }
    // The file path, or the name given at creation (for log lines).
    const std::string& name() const { return name_; }

    // The colour of every pixel of a small image of one plain colour (white tinted by vertex
    // colours, a flat overlay): drawn as plain colour instead, which SDL's software renderer fills
    // many times faster than it stretches a texture. Empty for any other image.
    const std::optional<glm::u8vec4>& plainColor() const { return plainColor_; }
    // The part of an image file that is not fully transparent, as uv (u0, v0, u1, v1) with a texel
    // of margin, when it leaves out a good part of the image: a character's eyes drawn on a canvas
    // as large as its head. Drawing only this part draws the same pixels. Empty otherwise.
    const std::optional<glm::vec4>& inkUv() const { return inkUv_; }
    // The box of one colour around the middle of a small image file (a panel's fill between its
    // rounded corners), as uv (u0, v0, u1, v1) and its colour: a sliced image whose middle lies
    // inside it fills the middle with that colour, which the software renderer fills many times
    // faster than it stretches a texture. Empty when the middle pixel's colour is alone.
    struct PlainBox {
        glm::vec4 uv;
        glm::u8vec4 color;
    };
    const std::optional<PlainBox>& plainMiddle() const { return plainMiddle_; }

    // Replaces a rectangle of pixels; pitch is the byte distance between rows of rgba.
    bool Update(const IntRect& rect, const uint8_t* rgba, int pitch);

    SDL_Texture* sdlTexture() const { return texture_; }

private:
    Texture(RenderDevice& device, SDL_Texture* texture, std::string name, bool target);

    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<const void> deviceAlive_;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    std::optional<glm::u8vec4> plainColor_;
    std::optional<glm::vec4> inkUv_;
    std::optional<PlainBox> plainMiddle_;
};

} // namespace engine
