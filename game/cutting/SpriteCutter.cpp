/*
 * Cuts one game object into two along a world-space line. Cut first moves the line into the
 * object's local space and builds a plan: two meshes, the renderer settings and, unless disabled,
 * the collider pieces. Only when both sides have something does it clone the object and rebuild
 * both through MakePiece. The original becomes the piece below the line and the clone the one on
 * or above it. Early returns and the non-convex exception happen before the clone, so the object
 * keeps its components then.
 */
#include "game/cutting/SpriteCutter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include "game/cutting/FlatConvexCollidersCutter.h"
#include "game/cutting/MeshCutter.h"
#include "game/cutting/RendererParametersRepresentation.h"
#include "game/cutting/SpriteMeshConstructor.h"

#include <memory>
#include <vector>

namespace game {

namespace {

using Pieces = std::vector<PolygonColliderParametersRepresentation>;

// Everything a cut needs, worked out before any object changes.
struct Plan {
    MeshCutter::CutResult meshes;
    RendererParametersRepresentation renderer;
    FlatConvexCollidersCutter::CutResult colliders;
};

bool ReadRenderer(const engine::GameObject& object, engine::Mesh& mesh,
                  RendererParametersRepresentation& out) {
    // A sprite renderer takes precedence; a mesh object needs both a renderer and a filter with a
    // mesh.
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        mesh = SpriteMeshConstructor::ConstructFromRendererBounds(*sprite);
        out.CopyFrom(*sprite);
        return true;
    }
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!renderer || !filter || !filter->sharedMesh) {
        return false;
    }
    // Copies the mesh, so cutting never touches the one other objects may share.
    mesh = *filter->sharedMesh;
    out.CopyFrom(*renderer);
    return true;
}

void Remove(engine::Component* component) {
    component->SetEnabled(false); // at once: the destruction itself waits for the end of the frame
    engine::Object::Destroy(component);
}

void MakePiece(engine::GameObject& piece, engine::Mesh mesh, const RendererParametersRepresentation& settings,
               const Pieces* colliders) {
    if (auto* sprite = piece.GetComponent<engine::SpriteRenderer>()) {
        Remove(sprite);
    }
    auto* filter = piece.GetComponent<engine::MeshFilter>();
    if (!filter) {
        filter = piece.AddComponent<engine::MeshFilter>();
    }
    // The filter gets a new mesh instead of an edit to the old one, which the clone or other
    // objects may still use.
    filter->sharedMesh = std::make_shared<engine::Mesh>(std::move(mesh));
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = piece.AddComponent<engine::MeshRenderer>();
    }
    // The settings were captured before any component was disabled, so the enabled flag pasted
    // here is the original one.
    settings.PasteTo(*renderer);
    // A null list means colliders were not to be cut, so the piece keeps those it has.
    if (!colliders) {
        return;
    }
    // The old colliders go before the new ones are added; in the other order this loop would
    // remove the new ones as well.
    for (engine::Collider2D* old : piece.GetComponents<engine::Collider2D>()) {
        Remove(old);
    }
    for (const PolygonColliderParametersRepresentation& side : *colliders) {
        side.PasteTo(*piece.AddComponent<engine::PolygonCollider2D>());
    }
}

} // namespace

std::optional<SpriteCutter::Output> SpriteCutter::Cut(const Input& input) {
    engine::GameObject* object = input.gameObject;
    if (!object) {
        return std::nullopt;
    }
    engine::Transform* transform = object->transform();
    glm::vec2 start{transform->InverseTransformPoint({input.lineStart, 0})};
    glm::vec2 end{transform->InverseTransformPoint({input.lineEnd, 0})};

    Plan plan;
    engine::Mesh mesh;
    if (!ReadRenderer(*object, mesh, plan.renderer)) {
        return std::nullopt;
    }
    plan.meshes = MeshCutter::Cut(mesh, start, end);
    // An empty side means the line missed the drawn shape or left only slivers on that side.
    if (plan.meshes.firstSideMesh.triangles.empty() || plan.meshes.secondSideMesh.triangles.empty()) {
        return std::nullopt;
    }
    if (!input.dontCutColliders) {
        std::vector<engine::Collider2D*> colliders = object->GetComponents<engine::Collider2D>();
        plan.colliders = FlatConvexCollidersCutter::Cut(start, end, colliders);
        // This also stops an object without colliders: both lists are empty, so it can be cut only
        // with dontCutColliders set.
        if (plan.colliders.DidNotCut()) {
            return std::nullopt;
        }
    }

    // The clone is taken before either piece is rebuilt, so both start from the uncut object, and
    // it gets the same parent.
    engine::GameObject* copy = engine::Instantiate(*object, transform->parent());
    const Pieces* first = input.dontCutColliders ? nullptr : &plan.colliders.firstSideColliderRepresentations;
    const Pieces* second =
        input.dontCutColliders ? nullptr : &plan.colliders.secondSideColliderRepresentations;
    MakePiece(*object, std::move(plan.meshes.firstSideMesh), plan.renderer, first);
    MakePiece(*copy, std::move(plan.meshes.secondSideMesh), plan.renderer, second);
    return Output{object, copy};
}

} // namespace game
