/*
 * Snapshots a renderer's materials, sorting, image and colour, then writes them to another
 * renderer. The CopyFrom and PasteTo overloads handle what differs between sprite and mesh
 * renderers and leave the rest to CopyCommon and PasteCommon. Whether a sprite was captured
 * decides how the colour is applied to a mesh renderer.
 */
#include "game/cutting/RendererParametersRepresentation.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RendererParametersRepresentation::CopyCommon(const engine::Renderer& renderer) {
    sharedMaterials.clear();
    materials.clear();
    if (renderer.sharedMaterial) {
        sharedMaterials.push_back(renderer.sharedMaterial.shared());
    }
    const engine::Material* active = renderer.activeMaterial();
    // An active material other than the shared one is the renderer's own; it is copied by value so
    // later changes to the source do not reach the snapshot.
    if (active && active != renderer.sharedMaterial.get()) {
        materials.push_back(std::make_shared<engine::Material>(*active));
    }
    sortingOrder = renderer.sortingOrder;
    sortingLayerID = renderer.sortingLayerID();
    enabled = renderer.enabled();
}

void RendererParametersRepresentation::PasteCommon(engine::Renderer& renderer) const {
    renderer.SetSharedMaterial(sharedMaterials.empty() ? nullptr : sharedMaterials.front());
    if (!materials.empty()) {
        *renderer.material() = *materials.front();
    }
    renderer.sortingOrder = sortingOrder;
    renderer.SetSortingLayerID(sortingLayerID);
}

void RendererParametersRepresentation::CopyFrom(const engine::SpriteRenderer& renderer) {
    CopyCommon(renderer);
    sprite = renderer.sprite.shared();
    texture = sprite;
    color = renderer.color;
}

void RendererParametersRepresentation::CopyFrom(const engine::MeshRenderer& renderer) {
    CopyCommon(renderer);
    sprite = nullptr;
    const engine::Material* active = renderer.activeMaterial();
    texture = active ? active->mainTexture() : nullptr;
    color = active ? active->color() : engine::Color::White();
}

void RendererParametersRepresentation::PasteTo(engine::MeshRenderer& renderer) const {
    PasteCommon(renderer);
    engine::Material* own = renderer.material();
    own->SetMainTexture(texture);
    if (sprite) {
        // A sprite renderer ignores its material's texture placement and tints by its colour times
        // the material's; a mesh renderer tints by the material's alone.
        own->SetMainTextureOffset({0, 0});
        own->SetMainTextureScale({1, 1});
        // Own colour is already the pasted material's here: a sprite alpha of 0.5 and a material
        // alpha of 0.5 give 0.25.
        own->SetColor(color * own->color());
    } else {
        // This colour was read from the source material itself, so multiplying would tint twice.
        own->SetColor(color);
    }
    renderer.SetEnabled(enabled);
}

void RendererParametersRepresentation::PasteTo(engine::SpriteRenderer& renderer) const {
    PasteCommon(renderer);
    renderer.SetSprite(sprite);
    renderer.color = color;
    renderer.SetEnabled(enabled);
}

} // namespace game
