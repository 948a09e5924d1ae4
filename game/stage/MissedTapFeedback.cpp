/*
 * Tells a short, still press from a drag and answers it when it met nothing in a running level.
 * Update notes where and when a press began, judges it on release, then asks Live whether the
 * level takes taps and HitsSomething whether the point is occupied. ShowAt plays the sound and
 * animates one shared mark, so a new miss restarts it.
 */
#include "game/stage/MissedTapFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUIController.h"
#include "game/stage/GameUISound.h"
#include "game/stage/StageController.h"
#include "game/stage/TouchController.h"

#include <glm/geometric.hpp>

namespace game {

void MissedTapFeedback::Reflect(engine::FieldVisitor& v) {
    v.Field("mark", mark);
    v.Field("sfxMiss", sfxMiss);
}

bool MissedTapFeedback::Live() const {
    const TouchController* touch = TouchController::Instance();
    return StageController::IsStart && StageController::Instance && !StageController::Instance->IsOver &&
           !GamePlayController::isWin && touch && touch->IsReady();
}

bool MissedTapFeedback::HitsSomething(glm::vec3 world) const {
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject(0)) {
        return true;
    }
    if (engine::Physics2D::OverlapPoint(glm::vec2(world))) {
        return true;
    }
    // With markers in the level the answer is the same for every point, so no tap there counts as
    // a miss.
    const auto* drawing = engine::World::Current().FindObjectOfType<DrawPhysicsLineBase>();
    return drawing && drawing->HasMarkers();
}

void MissedTapFeedback::Update() {
    const glm::vec2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        downAt_ = pointer;
        downTime_ = engine::Time::unscaledTime();
    }
    // A negative downTime_ means no press is pending, so a release without its press is ignored.
    if (!engine::Input::GetMouseButtonUp(0) || downTime_ < 0) {
        return;
    }
    // Both limits are inclusive: 24 pixels within 0.6 seconds is still a tap, 25 pixels is a drag.
    const bool tap = glm::distance(pointer, downAt_) <= kTapSlopPixels &&
                     engine::Time::unscaledTime() - downTime_ <= kTapSeconds;
    downTime_ = -1;
    const engine::Camera* camera = engine::Camera::main();
    if (!tap || !camera || !Live()) {
        return;
    }
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(pointer, 0));
    if (!HitsSomething(world)) {
        ShowAt(world);
    }
}

void MissedTapFeedback::ShowAt(glm::vec3 world) {
    world.z = 0;
    shown_ = true;
    if (sfxMiss && GameUIController::Sound) {
        GameUIController::Sound->PlaySingle(sfxMiss.shared(), 1, false, 0.6f);
    }
    engine::SpriteRenderer* sprite = mark;
    if (!sprite) {
        return;
    }
    engine::Transform* t = sprite->transform();
    // The fade of an earlier miss would otherwise run on, and its OnComplete would hide the mark
    // just shown.
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(sprite);
    sprite->gameObject()->SetActive(true);
    t->SetPosition(world);
    t->SetLocalScale(glm::vec3(0.6f));
    sprite->color.a = 1;
    // Pops in, holds a moment, fades out quickly.
    engine::Tweens::Scale(t, 1.0f, 0.12f).SetEase(engine::Ease::OutQuad);
    // The mark is switched off about 0.55 seconds after the tap: 0.3 of delay and 0.25 of fading.
    engine::Tweens::To(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.0f, 0.25f)
        .SetDelay(0.3f)
        .OnComplete([sprite] { sprite->gameObject()->SetActive(false); });
}

} // namespace game
