/*
 * Checks whether all brush lines of a drawing are on and, if so, finishes the drawing once.
 * CheckPoint starts the done animation, lets Answer score the quiz when a quiz controller is set,
 * then switches the after-draw objects. Answer may end the stage, and passes FinishDraw the
 * panel's closing as a delayed step. Because the delayed and animation callbacks outlive the call,
 * they hold references that are tested again when they run.
 */
#include "game/quiz/ActionPoints.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include "game/characters/BoneAnimController.h"
#include "game/drawing/BrushLine.h"
#include "game/quiz/VideoLevelController.h"
#include "game/stage/StageController.h"
#include "game/utility/Utility.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// The alpha of an object: its sprite, else its canvas group, else its UI graphic.
void Fade(engine::GameObject& o, float to, float seconds) {
    // Only the first component found in this order is faded, even if the object has several.
    if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) {
        engine::Tweens::To(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, to,
            seconds);
    } else if (auto* group = o.GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
    } else if (auto* graphic = o.GetComponent<engine::Graphic>()) {
        engine::Tweens::To(
            graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, to,
            seconds);
    } else {
        engine::Log::Error("ActionPoints: '{0}' has no sprite, canvas group or graphic to fade", o.name());
    }
}

void FadeAll(const std::vector<engine::Ref<engine::GameObject>>& objects, float to) {
    for (engine::GameObject* o : objects) {
        if (o) {
            Fade(*o, to, ActionPoints::kFadeSeconds);
        }
    }
}

void EndStage(bool win) {
    if (StageController::Instance) {
        StageController::Instance->End(win);
    } else {
        engine::Log::Error("ActionPoints: no stage controller to end the level ({0})", win ? "win" : "loss");
    }
}

} // namespace

void ActionPoints::Reflect(engine::FieldVisitor& v) {
    v.Field("Points", Points);
    v.Field("boneAnim", boneAnim);
    v.Field("anim1", anim1);
    v.Field("anim2", anim2);
    v.Field("isLoop", isLoop);
    v.Field("isDone", isDone);
    v.Field("videoLevelController", videoLevelController);
    v.Field("isRight", isRight);
    v.Field("lstEnable", lstEnable);
    v.Field("lstEnableAfterDraw", lstEnableAfterDraw);
    v.Field("lstDisableAfterDraw", lstDisableAfterDraw);
    v.Field("lstFadeIn", lstFadeIn);
    v.Field("lstFadeOut", lstFadeOut);
    v.Method("CheckPoint", [this] { CheckPoint(); });
    v.Method("EnableAfterDraw", [this] { EnableAfterDraw(); });
}

void ActionPoints::CheckPoint() {
    // Destroyed lines are dropped first, since the checks below dereference each entry.
    std::erase_if(Points, [](const engine::Ref<BrushLine>& p) { return !p; });
    // all_of is true for an empty list, which is why emptiness is tested separately further down.
    const bool allOn =
        std::all_of(Points.begin(), Points.end(), [](const engine::Ref<BrushLine>& p) { return p->isOn; });
    // One line that is off resets them all, so every line has to be on at the same check. This
    // happens before isDone is looked at, so the flags are reset even after the drawing is
    // finished.
    if (!allOn) {
        for (BrushLine* p : Points) {
            p->isOn = false;
        }
        return;
    }
    if (Points.empty() || isDone) {
        return;
    }
    SetAnimDone();
    if (VideoLevelController* quiz = videoLevelController) {
        Answer(*quiz);
    }
    // Set only on success, so a failed check can be repeated, while later successful ones do
    // nothing.
    isDone = true;
    EnableAfterDraw();
}

void ActionPoints::Answer(VideoLevelController& quiz) {
    bool another = false;
    if (isRight) {
        // Compared before the increment: if playTime were 3, counts 0 and 1 would ask for another
        // round, and count 2 would become 3 and win the stage.
        another = quiz.countShow < VideoLevelController::playTime - 1;
        ++quiz.countShow;
        if (quiz.countShow == VideoLevelController::playTime) {
            EndStage(true);
        }
    } else {
        // A wrong answer leaves "another" false, so the panel goes down and is not shown again.
        EndStage(false);
    }
    // The panel may be destroyed during the delay or while it goes down, so each callback captures
    // this reference and tests it, not the raw object.
    engine::Ref<VideoLevelController> panel(&quiz);
    FinishDraw([panel, another] {
        if (!panel) {
            return;
        }
        panel->ShowDown([panel, another] {
            if (panel && another) {
                panel->ShowUp();
            }
        });
    });
}

// The objects are enabled and the fades started at once; only f waits for kContinueSeconds. This
// runs only through Answer, so without a quiz controller these three lists are left alone.
void ActionPoints::FinishDraw(std::function<void()> f) {
    Utility::SetActiveAll(lstEnable, true);
    FadeAll(lstFadeIn, 1);
    FadeAll(lstFadeOut, 0);
    // A shared holder keeps the tween's inline callback small whatever `f` carries.
    auto then = std::make_shared<std::function<void()>>(std::move(f));
    engine::Tweens::DelayedCall(kContinueSeconds, [then] {
        if (*then) {
            (*then)();
        }
    });
}

void ActionPoints::EnableAfterDraw() {
    Utility::SetActiveAll(lstEnableAfterDraw, true);
    Utility::SetActiveAll(lstDisableAfterDraw, false);
}

void ActionPoints::SetAnimDone() {
    BoneAnimController* anim = boneAnim;
    if (!anim) {
        return;
    }
    engine::Ref<BoneAnimController> target(anim);
    // The name is copied so that the callback needs nothing from this object by the time the first
    // animation calls it.
    const std::string next = anim2;
    // isLoop applies to anim1 alone; the follow-up passes true in the same position.
    anim->PlayAnim(anim1, isLoop, false, 0, [target, next] {
        if (target && !next.empty()) {
            target->PlayAnim(next, true, false);
        }
    });
}

} // namespace game
