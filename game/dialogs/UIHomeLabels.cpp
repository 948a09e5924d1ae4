#include "game/dialogs/UIHomeLabels.h"

#include "engine/ui/Text.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/stage/GameUIController.h"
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
    SetText(txtLevel, std::string(GameUIController::kLevelLabelPrefix) + std::to_string(LevelToPlay()));
    if (DataController::Instance) {
        SetText(txtCoin, std::to_string(DataController::Instance->Data.Coin));
    }
}

} // namespace game
