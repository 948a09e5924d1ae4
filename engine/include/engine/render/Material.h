#pragma once

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

// How a renderer draws: named texture properties (each an image with a texture offset and scale
// applied to the geometry's uv, so values past 0..1 repeat the image), named colours, and a blend
// mode. Every material has "_MainTex" and "_Color" (white). Shared by every renderer that uses
// it: changing a shared material changes all of them (Renderer::material() makes a private copy).
//
// Texture properties use the whole image of the sprite given (its texture, not its rect), so
// that offsets and scales repeat the image.
class Material {
public:
    static constexpr const char* kAssetKind = "material";
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kColor = "_Color";

    struct TextureProperty {
        std::string name;
        std::shared_ptr<Sprite> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    struct ColorProperty {
        std::string name;
        Color value;
    };

    Material();

    // The asset loader: "materials/scroll" reads "materials/scroll.material.json":
    // {"blend": "Alpha"|"Additive"|"Opaque", "color": "#RRGGBB"|"#RRGGBBAA"|[r, g, b, a],
    //  "textures": {"_MainTex": {"texture": "art/bg/sky", "offset": [x, y], "scale": [x, y]}}}.
    static std::shared_ptr<Material> Load(const std::string& assetPath);
    static void RegisterLoader();

    std::string name = "Material";
    BlendMode blend = BlendMode::Alpha;

    bool HasProperty(std::string_view property) const;
    // Setting a property that does not exist yet adds it.
    void SetTexture(std::string_view property, std::shared_ptr<Sprite> texture);
    std::shared_ptr<Sprite> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    // White for a colour the material does not have.
    Color GetColor(std::string_view property) const;
    // Texture property names in the order they were added ("_MainTex" first).
    std::vector<std::string> GetTexturePropertyNames() const;

    // "_MainTex" and "_Color".
    std::shared_ptr<Sprite> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Sprite> texture) { SetTexture(kMainTex, std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset(kMainTex, offset); }
    glm::vec2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(glm::vec2 scale) { SetTextureScale(kMainTex, scale); }
    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& color) { SetColor(kColor, color); }

private:
    TextureProperty* FindTexture(std::string_view property);
    const TextureProperty* FindTexture(std::string_view property) const;
    TextureProperty& TextureSlot(std::string_view property);

    std::vector<TextureProperty> textures_;
    std::vector<ColorProperty> colors_;
};

} // namespace engine
