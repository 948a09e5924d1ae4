/*
 * Holds what renderers have in common: sorting layers, the choice of material, and the projection
 * of points onto the target. SceneRenderer builds a DrawContext for a camera and passes it to a
 * renderer's Draw; the helpers here turn that context into sort keys, draw states and vertex
 * positions. The list of layer names is shared by the whole program, and a name's position in it
 * is its id.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include "render/AffinePoint.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& LayerNames() {
    // Kept inside the function so that it exists by the first call, even one made during static
    // initialisation.
    static std::vector<std::string> names{"Default"};
    return names;
}

} // namespace

// Uses the combined matrix when the context has one, otherwise goes through camera space and lets
// the camera project. ProjectPoints compares the result's z with the clip planes.
glm::vec3 Renderer::DrawContext::ToTarget(const glm::vec3& world) const {
    if (worldToTarget) {
        return AffinePoint(*worldToTarget, world);
    }
    return camera.CameraToTargetPoint(glm::vec3(worldToCamera * glm::vec4(world, 1.0f)), targetSize);
}

void Renderer::Reflect(FieldVisitor& v) {
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("material", sharedMaterial);
}

// "Default" is put first when missing: {"Back", "Front"} becomes {"Default", "Back", "Front"},
// with ids 0, 1 and 2. A list that already has it keeps its order.
void Renderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    LayerNames() = std::move(names);
}

const std::vector<std::string>& Renderer::sortingLayers() {
    return LayerNames();
}

int Renderer::SortingLayerValue(std::string_view name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    // -1 lets MakeSortKey tell an unknown name from layer 0; sortingLayerID turns it into 0.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int Renderer::sortingLayerID() const {
    return std::max(SortingLayerValue(sortingLayerName), 0);
}

// The name is stored, not the id, so the renderer keeps its layer when SetSortingLayers later
// changes the order. A bad id changes nothing.
void Renderer::SetSortingLayerID(int id) {
    const auto& names = LayerNames();
    if (id < 0 || static_cast<size_t>(id) >= names.size()) {
        Log::Error("Renderer '{0}': sorting layer id {1} does not exist", name(), id);
        return;
    }
    sortingLayerName = names[static_cast<size_t>(id)];
}

const Material* Renderer::activeMaterial() const {
    return instance_ ? instance_.get() : sharedMaterial.get();
}

// The first call copies the shared material, so edits through the pointer affect this renderer
// alone. The renderer owns the copy, and SetSharedMaterial drops it, so don't keep the pointer
// across that call.
Material* Renderer::material() {
    if (!instance_) {
        instance_ =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial.get()) : std::make_shared<Material>();
        instance_->name += " (Instance)";
    }
    return instance_.get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial.Set(std::move(material));
    // activeMaterial prefers the instance, so without this the new shared material would have no
    // effect.
    instance_.reset();
}

SortKey Renderer::MakeSortKey(const DrawContext& context) const {
    int layer = SortingLayerValue(sortingLayerName);
    if (layer < 0) {
        // Remembers the last bad name, so a renderer drawn every frame logs it once and not per
        // frame.
        if (reportedLayer_ != sortingLayerName) {
            reportedLayer_ = sortingLayerName;
            Log::Error("Renderer '{0}': unknown sorting layer '{1}', drawn on 'Default'", name(),
                       sortingLayerName);
        }
        layer = 0;
    }
    const Transform* t = transform();
    glm::vec3 position = t ? t->position() : glm::vec3(0.0f);
    // Depth is taken at the transform's position, not per vertex, so one renderer sorts as a
    // whole.
    float depth = AffinePoint(context.worldToCamera, position).z;
    return {layer, sortingOrder, depth};
}

DrawState Renderer::MakeDrawState(const DrawContext& context, const Texture* texture) const {
    const Material* m = activeMaterial();
    return {texture, m ? m->blend : BlendMode::Alpha, context.clip};
}

// Any gap on the way, be it no material, no sprite or no texture, ends at the white texture, so
// the result is not null.
const Texture* Renderer::MainTexture(const DrawContext& context) const {
    const Material* m = activeMaterial();
    if (m) {
        if (auto sprite = m->mainTexture()) {
            if (const Texture* t = sprite->GetTexture(context.device)) {
                return t;
            }
        }
    }
    return &context.device.whiteTexture();
}

namespace {

// Target points into vertices; false when nothing of them should be drawn.
template <class ToTarget>
bool ProjectPoints(const Camera& camera, size_t count, ToTarget toTarget, std::span<Vertex> out) {
    bool anyInRange = false;
    for (size_t i = 0; i < count && i < out.size(); ++i) {
        const glm::vec3 p = toTarget(i);
        const bool inFront = p.z >= camera.nearClipPlane;
        // A perspective projection of a point behind the near plane is meaningless; triangles are
        // not clipped, so the whole submission is left out.
        if (!camera.orthographic && !inFront) {
            return false;
        }
        // One point within the depth range is enough. With near 1 and far 100, orthographic points
        // at 0.5 and 50 are both written and the result is true.
        anyInRange = anyInRange || (inFront && p.z <= camera.farClipPlane);
        out[i].position = {p.x, p.y};
    }
    return anyInRange;
}

} // namespace

bool Renderer::ProjectToTarget(const DrawContext& context, std::span<const glm::vec3> world,
                               std::span<Vertex> out) {
    return ProjectPoints(
        context.camera, world.size(), [&](size_t i) { return context.ToTarget(world[i]); }, out);
}

bool Renderer::ProjectToTarget(const DrawContext& context, const glm::mat4& localToWorld,
                               std::span<const glm::vec3> local, std::span<Vertex> out) {
    if (!context.worldToTarget) {
        return ProjectPoints(
            context.camera, local.size(),
            [&](size_t i) { return context.ToTarget(glm::vec3(localToWorld * glm::vec4(local[i], 1.0f))); },
            out);
    }
    // Multiplied once for the whole span, so a point takes one transform instead of two. The
    // right-hand matrix applies first.
    const glm::mat4 toTarget = *context.worldToTarget * localToWorld;
    return ProjectPoints(
        context.camera, local.size(), [&](size_t i) { return AffinePoint(toTarget, local[i]); }, out);
}

} // namespace engine
