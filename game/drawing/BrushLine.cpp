/*
 * Sets isOn when the pointer's path meets this marker, by two routes: Update polls the mouse and
 * passes the latest stretch of its path to Touches, while pointer events go through Touch. Both
 * need DrawPhysicsLine::isDraw. The drawer raises that flag in LateUpdate, so the press frame may
 * only record a position; the next segment starts there and still catches it.
 */
#include "game/drawing/BrushLine.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include "game/drawing/DrawPhysicsLine.h"

namespace game {

void BrushLine::Reflect(engine::FieldVisitor& v) {
    v.Field("isOn", isOn);
}

void BrushLine::Update() {
    const bool held = engine::Input::GetMouseButton(0);
    // The release frame still counts: the finger may have moved since the last frame.
    if (!held && !engine::Input::GetMouseButtonUp(0)) {
        tracking_ = false;
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const glm::vec2 screen = engine::Input::mousePosition();
    const glm::vec2 now(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
    // A new press has no earlier position, so its segment is a single point and is not joined to
    // where the last stroke ended.
    const glm::vec2 from = tracking_ ? previous_ : now;
    previous_ = now;
    tracking_ = held;
    if (DrawPhysicsLine::isDraw && Touches(from, now)) {
        isOn = true;
    }
}

void BrushLine::OnDisable() {
    tracking_ = false;
}

bool BrushLine::Touches(glm::vec2 from, glm::vec2 to) const {
    const auto colliders = gameObject()->GetComponents<engine::Collider2D>();
    for (const engine::Collider2D* c : colliders) {
        if (c->isActiveAndEnabled() && (c->OverlapPoint(from) || c->OverlapPoint(to))) {
            return true;
        }
    }
    if (from == to) {
        return false;
    }
    // The segment may also cross other objects, so only a hit on this marker's own object counts.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::LinecastAll(from, to)) {
        if (hit.collider && hit.collider->gameObject() == gameObject()) {
            return true;
        }
    }
    return false;
}

void BrushLine::Touch() {
    if (DrawPhysicsLine::isDraw) {
        isOn = true;
    }
}

void BrushLine::OnPointerEnter(engine::PointerEventData&) {
    Touch();
}
void BrushLine::OnPointerDown(engine::PointerEventData&) {
    Touch();
}
void BrushLine::OnDrag(engine::PointerEventData&) {
    Touch();
}

} // namespace game
