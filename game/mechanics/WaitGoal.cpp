#include "game/mechanics/WaitGoal.h"

#include "game/stage/GamePlayController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void WaitGoal::Reflect(engine::FieldVisitor& v) {
    v.Field("time", time);
    v.Field("piece", piece);
    v.Field("lstEnable", lstEnable);
    v.Field("lstDisable", lstDisable);
    v.Field("elapsed", elapsed);
    v.Field("isDone", isDone);
}

void WaitGoal::Update() {
    // A full-screen ad over the level (it captures the pointer) holds the clock: time the player
    // cannot see the level does not count.
    if (isDone || !TypePlay::IsLive() || engine::Input::pointerCaptured()) {
        return;
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed >= time) {
        Finish();
    }
}

void WaitGoal::Finish() {
    isDone = true;
    for (auto& o : lstDisable) if (o) o->SetActive(false);
    for (auto& o : lstEnable) if (o) o->SetActive(true);
    if (TypePlay* p = piece) {
        p->SetDone();
        if (GamePlayController::Instance) GamePlayController::Instance->CheckWin();
    }
}

} // namespace game
