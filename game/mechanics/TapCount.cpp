/*
 * Counts presses and judges the total once the player pauses. Each press restarts the timer that
 * Update advances, and Judge runs when it reaches judgeDelay, closing the count to further
 * presses.
 */
#include "game/mechanics/TapCount.h"

#include "engine/core/Time.h"

#include "game/haptics/HapticController.h"
#include "game/stage/GamePlayController.h"
#include "game/utility/Utility.h"

namespace game {

void TapCount::Reflect(engine::FieldVisitor& v) {
    v.Field("rightCount", rightCount);
    v.Field("judgeDelay", judgeDelay);
    v.Field("piece", piece);
    v.Field("lstSteps", lstSteps);
    v.Field("lstEnableWrong", lstEnableWrong);
    v.Field("lstDisableWrong", lstDisableWrong);
    v.Field("countTap", countTap);
    v.Field("isJudged", isJudged);
}

void TapCount::OnMouseDown() {
    if (isJudged || !TypePlay::IsLive()) {
        return;
    }
    countTap += 1;
    sinceTap_ = 0;
    // The first tap gives index 0. Taps beyond the end of the list, or on an empty slot, still
    // count but switch nothing on.
    const size_t step = static_cast<size_t>(countTap - 1);
    if (step < lstSteps.size() && lstSteps[step]) {
        lstSteps[step]->SetActive(true);
    }
    HapticController::TriggerHaptic(HapticType::Medium);
}

void TapCount::Update() {
    // The pause that ends the counting is one the player makes, not a full-screen ad.
    if (isJudged || countTap == 0 || !TypePlay::ClockRuns()) {
        return;
    }
    sinceTap_ += engine::Time::deltaTime();
    if (sinceTap_ >= judgeDelay) {
        Judge();
    }
}

// Raising isJudged first stops both OnMouseDown and Update. A right count with no piece set
// changes nothing else and asks for no win.
void TapCount::Judge() {
    isJudged = true;
    if (countTap == rightCount) {
        if (TypePlay* p = piece) {
            p->SetDone();
            if (GamePlayController::Instance)
                GamePlayController::Instance->CheckWin();
        }
        return;
    }
    Utility::SetActiveAll(lstEnableWrong, true);
    Utility::SetActiveAll(lstDisableWrong, false);
}

} // namespace game
