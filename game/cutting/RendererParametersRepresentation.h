#pragma once

#include "engine/core/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

// A renderer's settings, carried from a cut object to its pieces (which draw as meshes).
struct RendererParametersRepresentation {
    // The shared material, if any (renderers of this engine draw one material).
    std::vector<std::shared_ptr<engine::Material>> sharedMaterials;
    // A copy of the renderer's own material when it had one (so pieces do not share it).
    std::vector<std::shared_ptr<engine::Material>> materials;
    int sortingOrder = 0;
    int sortingLayerID = 0;
    bool enabled = true;
    std::shared_ptr<engine::Sprite> sprite;  // none when copied from a mesh renderer
    std::shared_ptr<engine::Sprite> texture; // the image drawn
    engine::Color color = engine::Color::White();

    // The sprite, its image and the sprite renderer's colour.
    void CopyFrom(const engine::SpriteRenderer& renderer);
    // The material's "_MainTex" and "_Color"; no sprite.
    void CopyFrom(const engine::MeshRenderer& renderer);
    // Materials and sorting, then the texture as the renderer's own material's "_MainTex" (the
    // whole image, no offset or scale when it came from a sprite) and the colour as its "_Color"
    // (times the material's own when it came from a sprite, as a sprite renderer tints), then the
    // enabled flag. The renderer always ends with a material of its own.
    void PasteTo(engine::MeshRenderer& renderer) const;
    // Materials and sorting, then sprite and colour, then the enabled flag.
    void PasteTo(engine::SpriteRenderer& renderer) const;

private:
    void CopyCommon(const engine::Renderer& renderer);
    void PasteCommon(engine::Renderer& renderer) const;
};

} // namespace game
