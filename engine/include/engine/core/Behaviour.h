#pragma once

#include "engine/co/CoroutineRunner.h"
#include "engine/core/Component.h"

namespace engine {

// A component that can be enabled and disabled and runs timed sequences; the base of game
// behaviours. Sequences stop when the object is deactivated or destroyed (not when only the
// component is disabled).
class Behaviour : public Component {
public:
    bool IsEnableable() const override { return true; }

    int StartCoroutine(Co co);
    void StopCoroutine(int id) { coroutines_.Stop(id); }
    void StopAllCoroutines() { coroutines_.StopAll(); }
    size_t RunningCoroutines() const { return coroutines_.Count(); }
    CoroutineRunner* Coroutines() override { return &coroutines_; }

private:
    friend class World;
    CoroutineRunner coroutines_;
};

} // namespace engine
