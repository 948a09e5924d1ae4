#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
} // namespace engine

namespace game {

// A little burst of sparks in the world wherever a finger goes down: a one-shot effect
// (OneShotEffect) moved to the touch, so with a ParticleRecycler on the template each burst is a
// pooled copy that goes back once it has played.
class TapSparkles : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> sparkle;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
};

} // namespace game
