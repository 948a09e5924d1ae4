#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"

#include <glm/vec3.hpp>

namespace game {

// Follows the finger's movement across the horizontal plane at the object's own height.
class MoveOnMouse : public engine::Behaviour {
public:
    // The horizontal plane of the last step: normal up, through planePoint.
    glm::vec3 planePoint{0};
    engine::Ray ray;
    glm::vec3 movePos{0};
    glm::vec3 nextPos{0};
    float distance = 0.0f;
    float moveEase = 1.0f;
    bool IsAuto = true;
    glm::vec3 lastPos{0};
    glm::vec3 delta{0};

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void UpdateMovePos(glm::vec3 inPoint, bool withEase);
};

} // namespace game
