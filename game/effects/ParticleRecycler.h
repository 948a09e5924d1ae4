#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Ends a one-shot particle effect once it has played: `duration` seconds (game time) after its
// object is enabled, the object goes back to the pool that spawned it, or is destroyed when no
// pool did. A duration of 0 takes the particle system's own.
class ParticleRecycler : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> e;
    engine::Ref<engine::ParticleSystem> eMat; // a second system of the effect, for scene data; unused here
    float duration = 0;

    // Plays e and the particle systems under its object.
    void Play();
    // Back to its pool (stopped and cleared), or destroyed when it came from none.
    void SelfRecycle();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
