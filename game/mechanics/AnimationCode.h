#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Two objects that pulse in turn, endlessly, to draw the eye: s1 up and back, then s2, over again,
// after a random start delay so that several pulsing pairs do not beat together.
class AnimationCode : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> s1;
    engine::Ref<engine::GameObject> s2;
    float speed = 0.2f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

private:
    void Pulse(int step);
};

} // namespace game
