#pragma once

#include "engine/co/Co.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

// Flickering lightning: every minToggleDelay..maxToggleDelay seconds one variant, picked at random,
// shows and the others hide.
class LightningSimulator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lightningObjects;
    float minToggleDelay = 0.1f;
    float maxToggleDelay = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    // Shows one variant picked uniformly, hides the rest.
    void Flash();

private:
    engine::Co Flicker();
};

} // namespace game
