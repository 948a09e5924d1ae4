/*
 * Runs the four step lists as coroutines. Each entry point starts one and returns; the coroutine
 * waits `delayTime`, then works through its list from the front. Win and loss go through PlayStep,
 * which starts a step and tells the loop how to carry on and how long to wait, while death and
 * opening act on animation steps alone. A missing reference is logged and ends the sequence, so
 * neither the later steps nor a stage call follow.
 */
#include "game/mechanics/ActionEnd.h"

#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include "game/stage/GamePlayController.h"
#include "game/stage/StageController.h"

#include <glm/vec3.hpp>

namespace game {

void ActionEnd::Reflect(engine::FieldVisitor& v) {
    v.Field("ActionOrder", ActionOrder);
    v.Field("ActionLose", ActionLose);
    v.Field("ActionDie", ActionDie);
    v.Field("ActionStart", ActionStart);
    v.Field("delayTime", delayTime);
    v.Field("isLast", isLast);
    v.Method("Win", [this] { Win(); });
    v.Method("Lose", [this] { Lose(); });
    v.Method("Die", [this] { Die(); });
    v.Method("StartScene", [this] { StartScene(); });
}

void ActionEnd::StartScene() {
    StartCoroutine(ActionStartScene());
}
void ActionEnd::Win() {
    StartCoroutine(ActionEndScenes(true));
}
void ActionEnd::Lose() {
    StartCoroutine(ActionEndScenes(false));
}
void ActionEnd::Die() {
    StartCoroutine(ActionDieEnd());
}

engine::Co ActionEnd::ActionEndScenes(bool isWin) {
    co_await engine::Wait(delayTime);
    const std::vector<ActionType>& list = isWin ? ActionOrder : ActionLose;
    // Tested after the delay, so an empty list still ends the stage `delayTime` seconds after the
    // call.
    if (list.empty()) {
        EndStage(isWin);
        co_return;
    }
    // Indexed, and the size re-read, because level events may change the list while it plays.
    for (size_t i = 0; i < list.size(); ++i) {
        // Filled in by PlayStep and read only when it answers After::Wait.
        float wait = 0;
        After after = PlayStep(list[i], isWin, wait);
        if (after == After::Stop)
            co_return;
        if (after == After::Wait)
            co_await engine::Wait(wait);
        if (after == After::NextFrame)
            co_await engine::NextFrame();
        // Comes after the last step's wait: with two steps that wait 1 and 2 seconds, the stage
        // hears the result about 3 seconds after the first step starts.
        if (i + 1 == list.size() && isLast)
            EndStage(isWin);
    }
}

engine::Co ActionEnd::ActionDieEnd() {
    co_await engine::Wait(delayTime);
    if (ActionDie.empty()) {
        EndStage(false);
        co_return;
    }
    for (size_t i = 0; i < ActionDie.size(); ++i) {
        const ActionType& step = ActionDie[i];
        // Steps of other kinds are passed over without a wait, yet they still count for the
        // last-step test below.
        if (step.TypeEnd == TypeEnd::ActionAnim) {
            if (!ActionAnim(step.anim))
                co_return;
            co_await engine::Wait(step.anim.time);
        }
        if (i + 1 == ActionDie.size() && isLast)
            EndStage(false);
    }
}

// The opening has no stage call: `isLast` plays no part here, and an empty list simply finishes.
engine::Co ActionEnd::ActionStartScene() {
    co_await engine::Wait(delayTime);
    for (size_t i = 0; i < ActionStart.size(); ++i) {
        // Looked at before each step, so a win cuts the opening short; an animation that has
        // already started is not stopped here.
        if (GamePlayController::isWin)
            co_return;
        const ActionType& step = ActionStart[i];
        if (step.TypeEnd == TypeEnd::ActionAnim) {
            if (!ActionAnim(step.anim))
                co_return;
            co_await engine::Wait(step.anim.time);
        }
    }
}

// Starts one step. `wait` is set even when the step fails, but After::Stop then makes the caller
// leave without reading it.
ActionEnd::After ActionEnd::PlayStep(const ActionType& step, bool isWin, float& wait) {
    switch (step.TypeEnd) {
    case TypeEnd::Move:
        wait = step.move.time;
        return Move(step.move) ? After::Wait : After::Stop;
    case TypeEnd::MoveAndAction:
        // The two times are added although both parts start together: a 1.5 second move with an
        // `anim.time` of 0.5 holds the next step back for 2 seconds.
        wait = step.move.time + step.anim.time;
        return MoveAndActionAnim(step.move, step.anim) ? After::Wait : After::Stop;
    case TypeEnd::ActionAnim:
        wait = step.anim.time;
        return ActionAnim(step.anim) ? After::Wait : After::Stop;
    case TypeEnd::RotateY:
        // The pause is `delayTime`, not the length of the turn: with a `time` of 1 and a
        // `delayTime` of 0.2 the next step begins while the object is still turning.
        wait = step.rotateY.delayTime;
        return RotateY(step.rotateY) ? After::Wait : After::Stop;
    case TypeEnd::None:
        break;
    }
    // A step of kind None costs a win sequence one frame and a loss sequence nothing.
    return isWin ? After::NextFrame : After::Go;
}

bool ActionEnd::Move(const game::Move& move) {
    if (Missing(move.Obj != nullptr, "move.Obj") ||
        Missing(move.destination != nullptr, "move.destination")) {
        return false;
    }
    engine::Tweens::Move(move.Obj->transform(), move.destination->position(), move.time);
    return true;
}

bool ActionEnd::RotateY(const game::RotateY& rotateY) {
    if (Missing(rotateY.Obj != nullptr, "rotateY.Obj"))
        return false;
    engine::Tweens::LocalRotate(rotateY.Obj->transform(), glm::vec3(0, rotateY.numY, 0), rotateY.time);
    return true;
}

bool ActionEnd::ActionAnim(const game::ActionAnim& anim) {
    if (Missing(anim.boneAnimController != nullptr, "anim.boneAnimController"))
        return false;
    anim.boneAnimController->PlayAnim(anim.animAction, anim.isLoop, false, 0, nullptr);
    return true;
}

bool ActionEnd::MoveAndActionAnim(const game::Move& move, const game::ActionAnim& anim) {
    // Checked together so that a broken step starts neither its animation nor its move.
    if (Missing(anim.boneAnimController != nullptr, "anim.boneAnimController") ||
        Missing(move.Obj != nullptr, "move.Obj") ||
        Missing(move.destination != nullptr, "move.destination")) {
        return false;
    }
    anim.boneAnimController->PlayAnim(anim.animAction, true, false, 0, nullptr);
    engine::Tweens::Move(move.Obj->transform(), move.destination->position(), move.time);
    return true;
}

void ActionEnd::EndStage(bool win) const {
    if (!StageController::Instance) {
        engine::Log::Error("ActionEnd on {0}: no stage controller to end the level", name());
        return;
    }
    StageController::Instance->End(win);
}

// Takes whether the field is present and returns the opposite. Callers join the calls with ||, so
// only the first missing field of a step is logged.
bool ActionEnd::Missing(bool present, std::string_view field) const {
    if (!present) {
        engine::Log::Error("ActionEnd on {0}: step field {1} is not set; the sequence stops", name(), field);
    }
    return !present;
}

} // namespace game
