#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

// Starts one animator state and one trigger when its object starts.
class QuickAnimPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::string animName;
    std::string triggerName;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
