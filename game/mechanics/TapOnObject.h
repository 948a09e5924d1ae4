#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace game {

// A tap on the object switches objects on and off (enable first, then disable), until the level
// is over. A tap is a press and a release over the same collider: it acts on the release, so a
// finger that slides off before letting go changes nothing.
class TapOnObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> lstEnable;
    std::vector<engine::Ref<engine::GameObject>> lstDisable;

    void Reflect(engine::FieldVisitor& v) override;
    void OnMouseUpAsButton() override;
};

} // namespace game
