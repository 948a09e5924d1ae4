#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

// The base of tweening components: scene events reach a subclass's Play and Stop through it. The
// base itself does nothing.
class BaseTween : public engine::Behaviour {
public:
    int tweenId = 0;

    virtual void Play(bool loop);
    virtual void Stop();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    glm::vec3 target{0.0f};
    float speed = 0.0f;
};

} // namespace game
