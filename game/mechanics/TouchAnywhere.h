#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

// Any press on the level while play is live -- on a piece, on the picture or on nothing at all --
// switches its objects once (enable first, then disable): how a level is lost by not keeping still.
// Presses on the game's buttons and screens (anything the UI takes) are not touches of the level.
class TouchAnywhere : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;
    bool isTouched = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
};

} // namespace game
