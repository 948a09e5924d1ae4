#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace game {

// Receives the numbered markers of animation clips (method "OnEventState") and forwards them.
class AnimationEventController : public engine::Behaviour {
public:
    std::function<void(int)> EventCallback;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEventState(int state);
};

} // namespace game
