#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A button target that starts the game over from its first scene.
class RestartBehaviour : public engine::Behaviour {
public:
    static constexpr const char* kFirstScene = "Splash";

    // Loads the splash scene again (bound to buttons in scene data).
    void RestartScene();

    void Reflect(engine::FieldVisitor& v) override;
};

} // namespace game
