/*
 * Polls the level and coin values late in each frame and touches the labels when what they show
 * has changed.
 */
#include "game/dialogs/UIHomeLabels.h"

#include "engine/ui/Text.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"
#include "game/stage/StageController.h"

namespace game {

namespace {
void SetText(engine::Text* label, const std::string& text) {
    if (label && label->text != text) {
        label->text = text; // only a change lays the label out again
    }
}
} // namespace

int UIHomeLabels::LevelToPlay() {
    const StageController* stage = StageController::Instance;
    // A replayed level counts from 1 up and when the stage uses the saved level: with
    // ReplayingLevel 3 the result is 3, with 0 it is CurrentLevelIndex.
    if (stage && stage->useSavedLevel && GlobalController::ReplayingLevel >= 1) {
        return GlobalController::ReplayingLevel;
    }
    return GlobalController::CurrentLevelIndex;
}

void UIHomeLabels::Reflect(engine::FieldVisitor& v) {
    v.Field("txtLevel", txtLevel);
    v.Field("txtCoin", txtCoin);
}

void UIHomeLabels::LateUpdate() {
    const int level = LevelToPlay();
    // shownLevel_ starts at 0, so level 1 or higher fills the label on the first pass.
    if (txtLevel && level != shownLevel_) {
        txtLevel->SetKey(TextKeys::kLevelLabel, {{"n", std::to_string(level)}});
        shownLevel_ = level;
    }
    if (DataController::Instance) {
        SetText(txtCoin, std::to_string(DataController::Instance->Data.Coin));
    }
}

} // namespace game
