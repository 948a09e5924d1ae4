#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller calls on the game scene's one-stroke line drawing (`DrawPhysicsLine`
// derives from it) when a level starts: collect the level's "Point" markers.
class DrawPhysicsLineBase : public engine::Behaviour {
public:
    // A stroke is in progress and markers may be flagged; the game screen's reset sets it too.
    static inline bool isDraw = false;

    virtual void AddPoints() = 0;
    // The level has markers to draw through: a press on the stage starts a stroke.
    virtual bool HasMarkers() const { return false; }
};

} // namespace game
