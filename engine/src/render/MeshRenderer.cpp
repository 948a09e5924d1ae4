/*
 * Draws the mesh of the object's MeshFilter with the active material. Draw checks the mesh, moves
 * its vertices to world space, projects them and hands the result to the draw list, turning uv
 * from v up to v down on the way. The world_, vertices_ and indices_ buffers are refilled on each
 * draw and hold nothing that later draws rely on.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Vertex.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Without a usable mesh the box shrinks to a point at the object's position.
    if (!t || !filter || !filter->sharedMesh || filter->sharedMesh->vertices.empty()) {
        return {origin, origin};
    }
    Bounds local = filter->sharedMesh->bounds();
    Bounds b{t->TransformPoint(local.min), t->TransformPoint(local.min)};
    // All eight corners are needed because rotation changes which are outermost. For a unit square
    // turned 45 degrees about z, the min and max corners alone would give a box of zero width
    // instead of about 1.41. Bits 0, 1 and 2 of i pick x, y and z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z};
        b.Encapsulate(t->TransformPoint(corner));
    }
    return b;
}

void MeshRenderer::Draw(const DrawContext& context, DrawList& list) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Transform* t = transform();
    if (!filter || !filter->sharedMesh || !t) {
        return;
    }
    const Mesh& mesh = *filter->sharedMesh;
    if (mesh.triangles.empty()) {
        return;
    }
    // This must come before the loop below, which reads uv and colors by vertex index.
    if (std::string problem = mesh.Problem(); !problem.empty()) {
        // Draw runs again and again, so the error is logged once until a different faulty mesh
        // turns up.
        if (reportedMesh_ != &mesh) {
            reportedMesh_ = &mesh;
            Log::Error("MeshRenderer on '{0}': mesh not drawn, {1}", gameObject()->name(), problem);
        }
        return;
    }
    const Material* m = activeMaterial();
    Color tint = m ? m->color() : Color::White();
    const glm::mat4& toWorld = t->localToWorldMatrix();
    size_t count = mesh.vertices.size();
    world_.resize(count);
    vertices_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        world_[i] = glm::vec3(toWorld * glm::vec4(mesh.vertices[i], 1.0f));
        // Mesh uv has v up; the draw list's has v down.
        glm::vec2 uv = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
        vertices_[i].uv = {uv.x, 1.0f - uv.y};
        vertices_[i].color = Vertex::ColorBytes(mesh.colors.empty() ? tint : tint * mesh.colors[i]);
    }
    // The loop has set only uv and colour; world_ and vertices_ match index for index.
    if (!ProjectToTarget(context, world_, vertices_)) {
        return;
    }
    indices_.assign(mesh.triangles.begin(), mesh.triangles.end());
    // The material maps uv to uv * scale + offset with v up; in v-down terms that is
    // v' = 1 - (v * sy + oy) = (1 - v) * sy + (1 - sy - oy).
    glm::vec2 offset = m ? m->mainTextureOffset() : glm::vec2(0.0f);
    glm::vec2 scale = m ? m->mainTextureScale() : glm::vec2(1.0f);
    // With sy = 2, oy = 0.25 and v = 0.5, the material gives 1.25, which is -0.25 with v down;
    // here (1 - 0.5) * 2 + (1 - 2 - 0.25) is -0.25 as well.
    glm::vec2 drawOffset{offset.x, 1.0f - scale.y - offset.y};
    list.AddMesh(vertices_, indices_, drawOffset, scale, MakeDrawState(context, MainTexture(context)),
                 MakeSortKey(context));
}

} // namespace engine
