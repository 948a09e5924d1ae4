#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
} // namespace engine

namespace game {

// The marker under the finger while the player swipes to cut: its object follows the primary
// pointer from press to release. The object is named "MouseInputRepresentation"; a cut piece of a
// level switches its first child (the swipe trail) on.
class MouseInputRepresentationBehaviour : public engine::Behaviour {
public:
    static constexpr const char* kSortingLayer = "Foreground";

    void Start() override;
    void Update() override;

    bool isMoving() const { return isMoving_; }

private:
    engine::Ref<engine::LineRenderer> lineRenderer_;
    bool isMoving_ = false;
};

} // namespace game
