#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller calls on the game scene's one-stroke line drawing (`DrawPhysicsLine`
// derives from it) when a level starts: collect the level's "Point" markers.
class DrawPhysicsLineBase : public engine::Behaviour {
public:
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // A stroke is in progress and markers may be flagged; the game screen's reset sets it too.
        bool isDraw = false;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline bool& isDraw = run_.isDraw;

    virtual void AddPoints() = 0;
    // The level has markers to draw through: a press on the stage starts a stroke.
    virtual bool HasMarkers() const { return false; }
};

inline DrawPhysicsLineBase::RunState DrawPhysicsLineBase::run_{};

} // namespace game
