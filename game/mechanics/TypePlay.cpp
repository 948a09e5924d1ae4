/*
 * Decides when one piece of a level counts as done and what follows from that. Taps and trigger
 * contacts run the completion step, which switches objects and colliders and starts the animation,
 * and then ask the gameplay controller for a win check. Scale goals are polled every frame instead
 * and set isDone without that step. SetDone offers the completion step to other code, which has to
 * request the win check itself.
 */
#include "game/mechanics/TypePlay.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include "game/haptics/HapticController.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"
#include "game/utility/Utility.h"

#include <sstream>

namespace game {

bool TypePlay::IsLive() {
    return StageController::IsStart && StageController::Instance && !StageController::Instance->IsOver &&
           !GamePlayController::isWin;
}

bool TypePlay::ClockRuns() {
    return IsLive() && !engine::Input::pointerCaptured();
}

void TypePlay::Reflect(engine::FieldVisitor& v) {
    v.Field("typesPlay", typesPlay);
    v.Field("timeTapLimit", timeTapLimit);
    v.Field("nameTagCollision", nameTagCollision);
    v.Field("nameCollision", nameCollision);
    v.Field("limitScale", limitScale);
    v.Field("zoomToScale", zoomToScale);
    v.Field("setAllFinish", setAllFinish);
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
    v.Field("ColliderEnable", ColliderEnable);
    v.Field("boneAnim", boneAnim);
    v.Field("actionAnim", actionAnim);
    v.Field("completeAnim", completeAnim);
    v.Field("text", text);
    v.Method("SetDone", [this] { SetDone(); });
}

void TypePlay::Start() {
    if (typesPlay != TypesPlay::Cut) {
        return;
    }
    // The object is looked up by name and only its first child is switched on; a scene without the
    // object, or an object without children, is accepted.
    if (engine::GameObject* trail = engine::GameObject::Find("MouseInputRepresentation")) {
        if (trail->transform()->childCount() > 0) {
            trail->transform()->GetChild(0)->gameObject()->SetActive(true);
        }
    }
}

void TypePlay::Update() {
    if (text) {
        std::ostringstream out;
        out << transform()->localScale().x;
        text->text = out.str();
    }
    // Once isDone is set the scale test stops, so a scale goal fires a single time even if the
    // size later leaves the limit.
    if (!IsLive() || isDone) {
        return;
    }
    glm::vec3 s = transform()->localScale();
    // Both x and y must pass the limit; z is ignored. For ScaleDown with limit 0.5, a scale of
    // (0.5, 0.6) is not enough but (0.5, 0.5) is.
    bool reached = (typesPlay == TypesPlay::ScaleDown && s.x <= limitScale && s.y <= limitScale) ||
                   (typesPlay == TypesPlay::ScaleUp && s.x >= limitScale && s.y >= limitScale);
    if (!reached) {
        return;
    }
    // A scale goal runs no completion step; without its pinch manipulator the win comes from
    // the next check made by another piece.
    isDone = true;
    if (zoomToScale) {
        zoomToScale->SetEnabled(false);
        if (GamePlayController::Instance)
            GamePlayController::Instance->CheckWin();
    }
}

void TypePlay::OnMouseDown() {
    if (!IsLive() || typesPlay != TypesPlay::Tap) {
        return;
    }
    countTap += 1;
    // With timeTapLimit 3, the first two taps only flash and vibrate; the third also completes the
    // piece.
    if (countTap >= timeTapLimit) {
        isDone = true;
        Complete();
        if (GamePlayController::Instance)
            GamePlayController::Instance->CheckWin();
    }
    Flash();
    HapticController::TriggerHaptic(HapticType::Medium);
}

void TypePlay::Flash() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    // A second fade started midway would take the half-faded alpha as its starting point and
    // return to that, so taps during a fade are ignored here.
    if (!sprite || isFade) {
        return;
    }
    isFade = true;
    // To half alpha over 0.2 s and back over 0.2 s.
    engine::Tweens::To(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.5f, 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { isFade = false; });
}

void TypePlay::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!IsLive() || typesPlay != TypesPlay::Dragging || !other) {
        return;
    }
    if (setAllFinish && GamePlayController::Instance) {
        GamePlayController::Instance->SetAllDone();
    }
    engine::GameObject* object = other->gameObject();
    // isDone is set before CheckWin so that a check reading it sees this piece as finished.
    auto finish = [this, object] {
        object->SetActive(false);
        isDone = true;
        Complete();
        if (GamePlayController::Instance)
            GamePlayController::Instance->CheckWin();
    };
    if (object->CompareTag(nameTagCollision))
        finish();
    if (object->name() == nameCollision)
        finish();
}

void TypePlay::SetDone() {
    isDone = true;
    Complete();
}

void TypePlay::Complete() {
    // Enabling comes last, so an object listed in both lists ends up active.
    Utility::SetActiveAll(lstDisable, false);
    Utility::SetActiveAll(lstEnable, true);
    for (auto& c : ColliderEnable)
        if (c)
            c->SetEnabled(true);
    PlayAnim();
}

void TypePlay::PlayAnim() {
    if (!boneAnim) {
        return;
    }
    // The callback captures copies of the reference and the name, so it does not need this piece
    // when the first animation ends. The reference is tested again there because the controller
    // may be gone by then.
    engine::Ref<BoneAnimController> anim = boneAnim;
    std::string loopName = completeAnim;
    boneAnim->PlayAnim(actionAnim, false, true, 0, [anim, loopName] {
        if (anim)
            anim->PlayAnim(loopName, true, false, 0);
    });
}

} // namespace game
