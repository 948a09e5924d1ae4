/*
 * Draws an animated skeleton as a renderer in the world. The player advances by Time::deltaTime in
 * Update; Draw has it build the mesh, takes the points to world space, projects them and submits
 * them with colors and uvs. The world and vertex buffers are members, so their storage is reused
 * from one draw to the next.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void SkeletonAnimation::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    player.Reflect(v);
}

void SkeletonAnimation::Awake() {
    player.Initialize();
}

void SkeletonAnimation::Update() {
    player.Update(Time::deltaTime());
}

glm::vec3 SkeletonAnimation::ToWorld(glm::vec2 p) const {
    return transform()->TransformPoint(glm::vec3(p * player.scale, 0.0f));
}

Bounds SkeletonAnimation::bounds() const {
    const SkeletonMesh& mesh = player.mesh();
    glm::vec3 origin = transform()->position();
    // Starting at the origin keeps the object's position inside the box even when the mesh lies
    // off to one side.
    Bounds b{origin, origin};
    for (glm::vec2 p : mesh.positions) {
        b.Encapsulate(ToWorld(p));
    }
    // Before the first draw the mesh is empty: a generous box keeps the character from being culled.
    if (mesh.positions.empty()) {
        b = Bounds::FromCenterSize(origin, glm::vec3(10, 10, 1));
    }
    return b;
}

void SkeletonAnimation::Draw(const DrawContext& context, DrawList& list) {
    const SkeletonMesh& mesh = player.BuildMesh();
    world_.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        world_[i] = ToWorld(mesh.positions[i]);
    }
    vertices_.resize(world_.size());
    // When projection fails nothing is submitted. Colors and uvs share the index of the positions.
    if (!ProjectToTarget(context, world_, vertices_)) {
        return;
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Color& c = mesh.colors[i];
        vertices_[i].color = Vertex::ColorBytes({c.r, c.g, c.b, c.a});
        vertices_[i].uv = mesh.uvs[i];
    }
    player.Submit(context.device, list, vertices_, MakeDrawState(context, nullptr), MakeSortKey(context));
}

} // namespace engine
