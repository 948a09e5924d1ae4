/*
 * Adds up frame times while the level's clock runs and, when the total reaches `time`, switches
 * the objects and completes the piece once.
 */
#include "game/mechanics/WaitGoal.h"

#include "engine/core/Time.h"

#include "game/stage/GamePlayController.h"
#include "game/utility/Utility.h"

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
    if (isDone || !TypePlay::ClockRuns()) {
        return;
    }
    elapsed += engine::Time::deltaTime();
    if (elapsed >= time) {
        Finish();
    }
}

void WaitGoal::Finish() {
    isDone = true;
    Utility::SetActiveAll(lstDisable, false);
    Utility::SetActiveAll(lstEnable, true);
    if (TypePlay* p = piece) {
        // SetDone leaves out the win check, so it is requested here, after the piece is marked
        // done. Without a piece the goal only switches objects.
        p->SetDone();
        if (GamePlayController::Instance)
            GamePlayController::Instance->CheckWin();
    }
}

} // namespace game
