/*
 * Labels the bonus button once from the stage's win figures, then swaps it for the paid line when
 * the stage reports the bonus as earned. Start writes both texts up front; Update only toggles the
 * two objects from bonusEarned, so Watch needs no callback of its own.
 */
#include "game/selection/BonusCoinButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include "game/core/TextKeys.h"
#include "game/stage/StageController.h"

namespace game {

void BonusCoinButton::Reflect(engine::FieldVisitor& v) {
    v.Field("button", button);
    v.Field("txtButton", txtButton);
    v.Field("paid", paid);
    v.Field("txtPaid", txtPaid);
    v.Method("Watch", [this] { Watch(); });
}

std::pair<std::string, engine::StringTable::Args> BonusCoinButton::ButtonLabel(int earning, int earningX,
                                                                               int bonusEarning) {
    // The test for a positive earning comes first because it also guards the modulo against zero.
    // With earning 25 and earningX 75 the label gets x = 3; with 50 and 75 the remainder is 25, so
    // it names the bonus coins instead.
    if (earning > 0 && earningX % earning == 0 && earningX / earning > 1) {
        return {TextKeys::kBonus, {{"x", std::to_string(earningX / earning)}}};
    }
    return {TextKeys::kWinReward, {{"coins", std::to_string(bonusEarning)}}};
}

void BonusCoinButton::Start() {
    StageController* stage = StageController::Instance;
    if (!stage) {
        gameObject()->SetActive(false);
        return;
    }
    // A mismatch is only logged: the label is still built from the same three figures.
    if (stage->earning + stage->BonusEarning != stage->earningX) {
        engine::Log::Error(
            "StageController: earningX ({0}) is not earning ({1}) + BonusEarning ({2}); the bonus "
            "video pays BonusEarning",
            stage->earningX, stage->earning, stage->BonusEarning);
    }
    if (txtButton) {
        auto [key, args] = ButtonLabel(stage->earning, stage->earningX, stage->BonusEarning);
        txtButton->SetKey(key, std::move(args));
    }
    if (txtPaid)
        txtPaid->SetKey(TextKeys::kBonusPaid, {{"coins", std::to_string(stage->BonusEarning)}});
}

void BonusCoinButton::Update() {
    const bool earned = StageController::Instance && StageController::Instance->bonusEarned;
    // Compared with the current state first, so SetActive is called on a change and not every
    // frame.
    if (button && button->activeSelf() == earned)
        button->SetActive(!earned);
    if (paid && paid->activeSelf() != earned)
        paid->SetActive(earned);
}

void BonusCoinButton::Watch() {
    if (StageController::Instance)
        StageController::Instance->WatchAdsEarnX();
}

} // namespace game
