#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"

#include "game/core/InstanceSlot.h"
#include "game/stage/LinecastCutterBase.h"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class GameObject;
struct RaycastHit2D;
} // namespace engine

namespace game {

// The swipe-to-cut mechanic: a released swipe longer than 0.1 world units cuts the first object
// with a sprite or mesh renderer that it crosses on `layerMask`. The object's tag is judged
// against the level's cut counters ("Win", "Lose", "Cut", "Wrong"), its 2D body becomes dynamic,
// and it is split along the swipe's infinite line into two pieces that are pushed apart, fall,
// fade out after a second and switch off. Main thread only.
class LinecastCutterBehaviour : public LinecastCutterBase {
public:
    static constexpr float kMinSwipeLength = 0.1f;
    static constexpr float kFadeDelaySeconds = 1.0f;
    static constexpr float kFadeFrames = 10.0f; // the fade lasts this many of the current frame times

    // The live cutter (the newest one created), null when none.
    static inline InstanceSlot<LinecastCutterBehaviour> instance;

    int layerMask = engine::Physics2D::kAllLayers;
    // Turns pointer positions into world positions; the main camera when not set.
    engine::Ref<engine::Camera> cam;
    glm::vec2 mouseStart{0, 0}; // world position where the current swipe began

    // Judges and cuts the first counted object the segment crosses (at most one per call).
    void LinecastCut(glm::vec2 lineStart, glm::vec2 lineEnd, int mask);
    // Only wastes a cut on a "Wrong" object and throws the object up whole; nothing is cut.
    void LinecastCut_KeepStable(glm::vec2 lineStart, glm::vec2 lineEnd, int mask);
    // The hit object draws a sprite or a mesh.
    static bool HitCounts(const engine::RaycastHit2D& hit);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* FirstCounted(glm::vec2 lineStart, glm::vec2 lineEnd, int mask) const;
    static void Judge(engine::GameObject& object);
    static void SendApart(engine::GameObject& first, engine::GameObject& second);
    static void FadeOutLater(engine::GameObject& piece);
    glm::vec2 PointerWorld() const;
};

} // namespace game
