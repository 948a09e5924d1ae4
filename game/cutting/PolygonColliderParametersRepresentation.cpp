/*
 * Carries collider settings from a cut collider to the polygon colliders of its pieces. The values
 * are held here, so the source collider can be disabled or destroyed between the copy and the
 * paste.
 */
#include "game/cutting/PolygonColliderParametersRepresentation.h"

#include "engine/physics/PolygonCollider2D.h"

namespace game {

void PolygonColliderParametersRepresentation::CopyParametersFrom(const engine::Collider2D& collider) {
    offset = collider.offset();
    isTrigger = collider.isTrigger();
    sharedMaterial = collider.sharedMaterial();
    usedByEffector = false;
    enabled = collider.enabled();
}

void PolygonColliderParametersRepresentation::PasteTo(engine::PolygonCollider2D& collider) const {
    collider.SetOffset(offset);
    collider.SetIsTrigger(isTrigger);
    collider.SetSharedMaterial(sharedMaterial);
    // The count is set first so that each index written below exists.
    collider.SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        collider.SetPath(static_cast<int>(i), paths[i]);
    }
    collider.SetEnabled(enabled);
}

} // namespace game
