/*
 * Answers 2D queries and keeps the layer matrix, passing the actual search to the current
 * PhysicsWorld2D. Raycasts become segment casts through CastEnd, and the single-result queries
 * take the front of the list that their All variant returns, so they rely on the world's sorting.
 * Without a current world, queries come back empty, while layer settings are still stored in the
 * matrix.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kLongestCast = 1000.0f;

// Bit j of row i: layers i and j make contacts.
std::array<unsigned, 32> collisionMatrix = [] {
    std::array<unsigned, 32> m{};
    m.fill(~0u);
    return m;
}();

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Turns a ray into the end of a segment. Direction (3, 4) with distance 10 has length 5 and gives
// origin + (6, 8). A zero or NaN direction gives back the origin, which makes a segment of no
// length.
glm::vec2 CastEnd(glm::vec2 origin, glm::vec2 direction, float distance) {
    float length = glm::length(direction);
    if (!(length > 0)) {
        return origin;
    }
    // Zero, negative, NaN and infinite distances all become the longest cast; the negated
    // comparison is what catches NaN.
    if (!(distance > 0) || !std::isfinite(distance) || distance > kLongestCast) {
        distance = kLongestCast;
    }
    return origin + direction / length * distance;
}

} // namespace

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers {0} and {1} must be within 0..31", layer1, layer2);
        return;
    }
    // The matrix is kept symmetric, so either row answers for a pair: ignoring layers 3 and 5
    // clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int row, int column) {
        if (ignore) {
            collisionMatrix[row] &= ~(1u << column);
        } else {
            collisionMatrix[row] |= 1u << column;
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Contacts that already exist were filtered with the old matrix, so the world has to filter
    // them again.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->RefilterAll();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        // An invalid layer reads as not ignored, without an error.
        return false;
    }
    return (collisionMatrix[layer1] & (1u << layer2)) == 0;
}

void Physics2D::ResetSettings() {
    gravity_ = {0, -9.81f};
    queriesHitTriggers_ = true;
    queriesStartInColliders_ = true;
    collisionMatrix.fill(~0u);
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->RefilterAll();
    }
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    return Linecast(origin, CastEnd(origin, direction, distance), layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                int layerMask) {
    return LinecastAll(origin, CastEnd(origin, direction, distance), layerMask);
}

RaycastHit2D Physics2D::Linecast(glm::vec2 start, glm::vec2 end, int layerMask) {
    std::vector<RaycastHit2D> hits = LinecastAll(start, end, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(glm::vec2 start, glm::vec2 end, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? world->CastSegment(start, end, layerMask) : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? world->OverlapPoint(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 centre, float radius, int layerMask) {
    std::vector<Collider2D*> all = OverlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 centre, float radius, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? world->OverlapCircle(centre, radius, layerMask) : std::vector<Collider2D*>{};
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->SyncTransforms();
    }
}

} // namespace engine
