#pragma once

#include "engine/physics/PhysicsMaterial2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Collider2D;
class PolygonCollider2D;
} // namespace engine

namespace game {

// One collider of a cut piece: the settings of the collider it was cut from and the paths of its
// side, in the collider's own space (the offset is applied on top, as for any polygon collider).
struct PolygonColliderParametersRepresentation {
    std::vector<std::vector<glm::vec2>> paths;
    glm::vec2 offset{0, 0};
    bool isTrigger = false;
    engine::PhysicsMaterial2D sharedMaterial;
    // The engine has no effectors, so this stays false; kept so a piece says everything it copied.
    bool usedByEffector = false;
    bool enabled = true;

    // Offset, trigger flag, physics material and enabled flag of `collider`; paths are left as they are.
    void CopyParametersFrom(const engine::Collider2D& collider);
    // Writes the settings and paths onto `collider`.
    void PasteTo(engine::PolygonCollider2D& collider) const;
};

} // namespace game
