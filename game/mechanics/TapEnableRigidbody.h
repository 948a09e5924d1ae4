#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody2D.h"

#include <vector>

namespace game {

// Each tap on its object lets one of the still-held (kinematic) bodies fall, picked at random.
class TapEnableRigidbody : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> itemList;

    void Reflect(engine::FieldVisitor& v) override;
    void OnMouseUpAsButton() override;
};

} // namespace game
