#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/IntRect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class RenderDevice;
class Texture;

// A rectangle of a texture drawn as a sprite: its size in world units is the rect's pixel size
// divided by pixelsPerUnit, placed so that the pivot (normalised in the rect, (0, 0) bottom-left,
// (0.5, 0.5) the centre) sits at the object's origin.
//
// Sprites loaded by path take the design space's pixels per unit unless their sidecar says
// otherwise: the game's art, drawn at design size, then maps design pixels 1:1 onto the stage.
//
// A sprite made from a file knows its pixel size from the PNG header alone; the texture is made
// at the first draw on a device (and again if that device is replaced), so logic that only needs
// sizes and bounds runs without a window. Sprites of the same file share one texture (a backdrop
// and its edge strips, a skeleton's image and the same image in a scene).
class Sprite {
public:
    static constexpr const char* kAssetKind = "sprite";
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    struct Settings {
        float pixelsPerUnit = kDefaultPixelsPerUnit;
        glm::vec2 pivot{0.5f, 0.5f};
        // 9-slice border in pixels: left, bottom, right, top (0: not sliced).
        glm::vec4 border{0.0f};
        // Part of the image; empty: the whole image.
        IntRect rect;
    };

    // A sprite of an image file (PNG). Null when the file is missing or not a PNG (logged).
    static std::shared_ptr<Sprite> FromFile(const std::string& file, const Settings& settings);
    static std::shared_ptr<Sprite> FromFile(const std::string& file);
    // A sprite of a texture that already exists (atlases, generated images). Null without a texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const Settings& settings);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    // The asset loader: "art/props/clock" resolves the PNG (assets folder or baked art) and reads an
    // optional sidecar "art/props/clock.sprite.json" {"pixelsPerUnit", "pivot": [x, y],
    // "border": [l, b, r, t], "rect": [x, y, w, h]}. Pixels per unit default to
    // DesignSpace::pixelsPerUnit().
    static std::shared_ptr<Sprite> Load(const std::string& assetPath);
    // Registers Load with Resources for Asset<Sprite> fields.
    static void RegisterLoader();

    // Lets go of the textures of sprites made from files that no draw asked for since the previous
    // call (the art of a level played before the last one): loaded sprites are kept for good, their
    // textures need not be. A sprite makes its texture again at its next draw. Returns how many
    // sprites let go of one. Call it between frames.
    static int ReleaseIdleTextures();

    // The texture on this device, made from the file the first time it is asked for. Null when the
    // image cannot be loaded (logged once).
    const Texture* GetTexture(RenderDevice& device) const;
    // The texture if it is already made.
    const Texture* loadedTexture() const { return texture_.get(); }

    const std::string& file() const { return file_; }
    // The whole image's size in pixels.
    glm::ivec2 textureSize() const { return textureSize_; }
    // The sprite's part of the image, pixels, y down from the image's top-left.
    const IntRect& rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec4 border() const { return border_; }
    bool sliced() const { return border_ != glm::vec4(0.0f); }
    // Size in world units.
    glm::vec2 size() const;
    // Extent around the pivot in world units (z = 0).
    Bounds bounds() const;
    // Texture coordinates of the rect: top-left and bottom-right.
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;

private:
    Sprite() = default;
    void Apply(const Settings& settings);

    std::string file_;
    glm::ivec2 textureSize_{0};
    IntRect rect_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec4 border_{0.0f};
    mutable std::shared_ptr<Texture> texture_;
    mutable const RenderDevice* textureDevice_ = nullptr;
    mutable std::weak_ptr<const void> deviceAlive_;
    bool fromFile_ = false;
    mutable bool loadFailed_ = false;
    mutable unsigned drawnIn_ = 0; // the release period of the last GetTexture
};

} // namespace engine
