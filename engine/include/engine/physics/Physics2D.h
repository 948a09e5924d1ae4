#pragma once

#include "engine/physics/RaycastHit2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Collider2D;

// Settings and queries of 2D physics. Settings live for the process (they apply to every
// PhysicsWorld2D); queries run on the current world and return nothing without one. Layer masks
// have bit N set for layer N. Lengths are world units (metres).
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;

    static glm::vec2 gravity() { return gravity_; }
    static void SetGravity(glm::vec2 gravity) { gravity_ = gravity; }
    // Whether queries report trigger colliders (default true).
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Whether casts report colliders that contain their start point (default true).
    static bool queriesStartInColliders() { return queriesStartInColliders_; }
    static void SetQueriesStartInColliders(bool hit) { queriesStartInColliders_ = hit; }

    // Layer collision matrix (layers 0..31): ignored pairs make no contacts of either kind.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool LayersCollide(int layer1, int layer2) { return !GetIgnoreLayerCollision(layer1, layer2); }
    // Gravity, matrix and query switches back to their defaults.
    static void ResetSettings();

    // The nearest collider along the ray (distance <= 0 or infinite: 1000 units).
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 0,
                                int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = 0,
                                                int layerMask = kAllLayers);
    static RaycastHit2D Linecast(glm::vec2 start, glm::vec2 end, int layerMask = kAllLayers);
    // Every collider the segment crosses, nearest first, each once.
    static std::vector<RaycastHit2D> LinecastAll(glm::vec2 start, glm::vec2 end, int layerMask = kAllLayers);

    // The topmost collider at the point: lowest z first (nearest the camera), then the newest.
    static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(glm::vec2 centre, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 centre, float radius,
                                                     int layerMask = kAllLayers);

    static void SyncTransforms();

private:
    static inline glm::vec2 gravity_{0, -9.81f};
    static inline bool queriesHitTriggers_ = true;
    static inline bool queriesStartInColliders_ = true;
};

} // namespace engine
