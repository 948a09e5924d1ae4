/*
 * Moves its object to the main camera's world position of the pointer while the primary button is
 * held, and switches the line renderer off whenever the button is up.
 */
#include "game/cutting/MouseInputRepresentationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace game {

void MouseInputRepresentationBehaviour::Start() {
    lineRenderer_ = GetComponent<engine::LineRenderer>();
    if (lineRenderer_) {
        lineRenderer_->sortingLayerName = kSortingLayer;
    }
}

void MouseInputRepresentationBehaviour::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        isMoving_ = true;
    }
    if (!engine::Input::GetMouseButton(0) && lineRenderer_) {
        lineRenderer_->SetEnabled(false);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isMoving_ = false;
        // Leaving here keeps the marker at its last dragged position instead of moving it on the
        // release frame.
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (isMoving_ && camera) {
        glm::vec2 screen = engine::Input::mousePosition();
        glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // Depth is fixed at 0, whatever the camera conversion returns.
        transform()->SetPosition({world.x, world.y, 0.0f});
    }
}

} // namespace game
