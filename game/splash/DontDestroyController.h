#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/InstanceSlot.h"

namespace game {

// Marks the persistent root, which carries the process-wide controllers, to survive scene loads.
// A second root (a later load of the splash scene) destroys itself.
class DontDestroyController : public engine::Behaviour {
public:
    static inline InstanceSlot<DontDestroyController> Instance;
    void Awake() override;
};

} // namespace game
