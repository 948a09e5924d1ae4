/*
 * Turns finger spread or wheel steps into a size change of the target object. Both inputs are
 * reduced to a distance in screen pixels and meet in Spread, which applies the speed and the
 * limits. A pinch counts only between a press on this object and the release of button 0, whereas
 * the wheel needs just the pointer over one of its colliders.
 */
#include "game/mechanics/ZoomToScale.h"

#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include "game/core/GameDesign.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace game {

void ZoomToScale::Reflect(engine::FieldVisitor& v) {
    v.Field("targetObject", targetObject);
    v.Field("zoomSpeed", zoomSpeed);
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
    v.Field("text", text);
    v.Field("isNotAllowDrag", isNotAllowDrag);
    v.Field("isGa", isGa);
}

void ZoomToScale::OnMouseDown() {
    isGa = true;
}

void ZoomToScale::Update() {
    if (engine::Text* readout = text)
        readout->text = std::to_string(engine::Input::touchCount());
    if (isGa && engine::Input::touchCount() == 2)
        Pinch();
    if (engine::Input::GetMouseButtonUp(0))
        isGa = false;
    if (float steps = engine::Input::mouseScrollDelta(); steps != 0 && PointerOver()) {
        // Design pixels to screen pixels, as a pinch of the same size on this screen would spread.
        Spread(steps * kWheelSpread * static_cast<float>(engine::Screen::height()) / GameDesign::Height);
    }
}

bool ZoomToScale::PointerOver() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return false;
    glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(engine::Input::mousePosition(), 0));
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(glm::vec2(world))) {
        if (hit->gameObject() == gameObject())
            return true;
    }
    return false;
}

void ZoomToScale::Pinch() {
    engine::Touch first = engine::Input::GetTouch(0);
    engine::Touch second = engine::Input::GetTouch(1);
    engine::GameObject* target = targetObject;
    if (second.phase != engine::TouchPhase::Moved || !target)
        return;
    float now = glm::distance(first.position, second.position);
    // Subtracting each finger's delta recovers where it was before. Fingers 100 pixels apart that
    // are now 120 apart give a spread of 20; moving closer gives a negative one.
    float before =
        glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    Spread(now - before);
}

void ZoomToScale::Spread(float pixels) {
    engine::GameObject* target = targetObject;
    if (!target)
        return;
    float change = pixels * zoomSpeed;
    glm::vec3 scale = target->transform()->localScale() + glm::vec3(change);
    float length = glm::length(scale);
    // The cap is on the vector's length, not on each component: with maxScale 2 a uniform scale
    // stops near 1.15 per axis.
    if (length > maxScale)
        scale *= maxScale / length;
    // Applied after the cap, so the minimum wins if the two limits conflict.
    scale = glm::max(scale, glm::vec3(minScale));
    target->transform()->SetLocalScale(scale);
}

} // namespace game
