#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller needs of a level's end-of-level action sequences (`ActionEnd`
// derives from it). Each call starts the matching timed sequence on the component and returns at
// once; the win, loss and death sequences report the outcome to StageController::End when the
// component marked as last finishes them, or at once when their list is empty.
class ActionEndBase : public engine::Behaviour {
public:
    // The opening sequence (ActionStartScene).
    virtual void StartScene() = 0;
    // The win sequence (ActionEndScenes(true)).
    virtual void Win() = 0;
    // The loss sequence (ActionEndScenes(false)).
    virtual void Lose() = 0;
    // The death sequence (ActionDieEnd).
    virtual void Die() = 0;
};

} // namespace game
