#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller calls on the game scene's one-stroke line drawing (`DrawPhysicsLine`
// derives from it) when a level starts: collect the level's "Point" markers.
class DrawPhysicsLineBase : public engine::Behaviour {
public:
    virtual void AddPoints() = 0;
};

} // namespace game
