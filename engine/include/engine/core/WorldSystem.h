#pragma once

namespace engine {

// An engine service driven by the frame loop (physics, input, tweens, animation, rendering).
// Phases run in the order of the declarations below; see docs/lifecycle.md.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep() {}      // after the FixedUpdate hooks of one fixed step
    virtual void PreUpdate() {}      // before Update (input, pointer events)
    virtual void PostUpdate() {}     // after Update and timed sequences (tweens)
    virtual void PostLateUpdate() {} // after LateUpdate (animation, rendering)
};

} // namespace engine
