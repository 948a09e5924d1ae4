#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// One particle wherever a finger goes down, user-interface elements included.
class ClickEffect : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    // Only the position is ever set; the rest comes from the particle system's settings.
    engine::ParticleSystem::EmitParams emitSettings;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace game
