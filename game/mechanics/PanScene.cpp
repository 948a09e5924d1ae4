/*
 * Turns a horizontal drag on empty space into a clamped shift of the target group, and reports the
 * goal once. Update decides at the press whether a pan begins, then feeds Slide the finger's world
 * movement since the previous frame.
 */
#include "game/mechanics/PanScene.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"
#include "game/utility/Utility.h"

#include <algorithm>

namespace game {

void PanScene::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("revealX", revealX);
    v.Field("lstEnable", lstEnable);
}

void PanScene::Start() {
    // The starting x tells Slide from which side revealX is approached.
    if (engine::GameObject* group = target)
        startX_ = group->transform()->localPosition().x;
}

bool PanScene::PointerWorldX(float& x) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return false;
    x = camera->ScreenToWorldPoint(glm::vec3(engine::Input::mousePosition(), 0)).x;
    return true;
}

bool PanScene::StartsOnSomething() {
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject(0)) {
        return true;
    }
    // Update calls this after PointerWorldX has found the main camera, so the pointer needs no
    // check here.
    const engine::Camera* camera = engine::Camera::main();
    glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(engine::Input::mousePosition(), 0));
    return engine::Physics2D::OverlapPoint(glm::vec2(world)) != nullptr;
}

void PanScene::Update() {
    if (engine::Input::GetMouseButtonUp(0))
        panning_ = false;
    float x = 0.0f;
    if (!target || !TypePlay::IsLive() || !PointerWorldX(x)) {
        panning_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a piece belongs to that piece, not to the picture.
        panning_ = !StartsOnSomething();
        lastX_ = x;
        return;
    }
    if (!panning_ || !engine::Input::GetMouseButton(0))
        return;
    Slide(x - lastX_);
    // Moves on even when Slide was clamped, so the group follows at once when the finger turns
    // back.
    lastX_ = x;
}

void PanScene::Slide(float dx) {
    engine::Transform* group = target->transform();
    glm::vec3 at = group->localPosition();
    at.x = std::clamp(at.x + dx, minX, maxX);
    group->SetLocalPosition(at);
    // Starting at 0 with revealX = -5, reaching -5 or less counts; with revealX = 5, reaching 5 or
    // more does.
    bool reached = revealX < startX_ ? at.x <= revealX : at.x >= revealX;
    if (isDone || !reached)
        return;
    // Set before the calls below, so anything they run already finds this goal done, and further
    // sliding cannot fire it again.
    isDone = true;
    Utility::SetActiveAll(lstEnable, true);
    if (GamePlayController::Instance)
        GamePlayController::Instance->CheckWin();
}

} // namespace game
