#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

// A tap on the object switches objects on and off (enable first, then disable), until the level
// is over.
class TapOnObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;

    void Reflect(engine::FieldVisitor& v) override;
    void OnMouseDown() override;
};

} // namespace game
