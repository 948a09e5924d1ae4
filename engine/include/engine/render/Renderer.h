#pragma once

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawState.h"
#include "engine/render/Material.h"
#include "engine/render/SortKey.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class DrawList;
class RenderDevice;
class Texture;
struct Vertex;

// A component that draws. Renderers are drawn by every camera whose culling mask has their
// object's layer, sorted by sorting layer, then sortingOrder, then distance from the camera
// (farther first).
//
// Sorting layers are a list of names in draw order, "Default" alone at the start. The game
// defines its own with SetSortingLayers; a list without "Default" gets it in front.
class Renderer : public Component {
public:
    // What a renderer needs to put triangles in target pixels.
    struct DrawContext {
        const Camera& camera;
        RenderDevice& device;
        glm::ivec2 targetSize;
        std::optional<IntRect> clip;   // the camera's viewport when it is not the whole target
        glm::mat4 worldToCamera{1.0f}; // camera.worldToCameraMatrix(), worked out once per frame
        // World to target pixels in one product, for a camera that has it (orthographic).
        std::optional<glm::mat4> worldToTarget;

        // A world point in target pixels; z is its distance in front of the camera.
        glm::vec3 ToTarget(const glm::vec3& world) const;
    };

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The material shared with other renderers; none: white, alpha blended.
    Asset<Material> sharedMaterial;

    bool IsEnableable() const override { return true; }
    void Reflect(FieldVisitor& v) override;

    // The material that is drawn: a private copy once material() was called, else the shared one.
    const Material* activeMaterial() const;
    // This renderer's own copy of the shared material, made on first use (changes affect only it).
    Material* material();
    void SetSharedMaterial(std::shared_ptr<Material> material);

    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    // The world-space box the renderer draws in (for culling); empty box at the object when it
    // draws nothing.
    virtual Bounds bounds() const = 0;
    // Adds this renderer's triangles for the camera.
    virtual void Draw(const DrawContext& context, DrawList& list) = 0;

    static void SetSortingLayers(std::vector<std::string> names);
    static const std::vector<std::string>& sortingLayers();
    // The layer's place in the draw order; -1 for an unknown name.
    static int SortingLayerValue(std::string_view name);

protected:
    SortKey MakeSortKey(const DrawContext& context) const;
    DrawState MakeDrawState(const DrawContext& context, const Texture* texture) const;
    // The material's main texture on the device, else the device's white texture.
    const Texture* MainTexture(const DrawContext& context) const;
    // World points to target pixels; false (nothing should be drawn) when a point is not in front
    // of a perspective camera's near plane.
    static bool ProjectToTarget(const DrawContext& context, std::span<const glm::vec3> world,
                                std::span<Vertex> out);
    // The same for points of the renderer's own space, taken to the world by localToWorld.
    static bool ProjectToTarget(const DrawContext& context, const glm::mat4& localToWorld,
                                std::span<const glm::vec3> local, std::span<Vertex> out);

private:
    std::shared_ptr<Material> instance_;
    mutable std::string reportedLayer_; // unknown layer name already logged
};

} // namespace engine
