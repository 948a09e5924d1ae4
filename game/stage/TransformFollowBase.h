#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

namespace game {

// The follow fields the camera controller sets on the camera's follow component (`TransformFollow`
// derives from it and moves its object toward Target + Offset each fixed step).
class TransformFollowBase : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    glm::vec3 Offset{0, 0, 0};
};

} // namespace game
