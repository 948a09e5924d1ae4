#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// When the finger that went down on the object lets go, the object's body starts to fall.
class ObjectHandleOnMouseUp : public engine::Behaviour {
public:
    void OnMouseUp() override;
};

} // namespace game
