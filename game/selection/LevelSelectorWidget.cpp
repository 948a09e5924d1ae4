/*
 * Keeps one number, selectedLevel, in step with a text field and starts the stage at that level.
 * Typing changes only the number, while stepping and loading also write the corrected number back
 * to the field. Loading stores the number in the progress data and the global controller before it
 * asks the stage controller for the next level.
 */
#include "game/selection/LevelSelectorWidget.h"

#include "engine/ui/InputField.h"

#include "game/core/GlobalController.h"
#include "game/selection/SelectionState.h"
#include "game/stage/StageController.h"

#include <charconv>

namespace game {

void LevelSelectorWidget::Reflect(engine::FieldVisitor& v) {
    v.Field("inpLevel", inpLevel);
    v.Field("selectedLevel", selectedLevel);
    v.Method("OnLevelInput", [this](const std::string& lv) { OnLevelInput(lv); });
    v.Method("OnLevelAlter", [this](int alterNum) { OnLevelAlter(alterNum); });
    v.Method("LoadSelectedLevel", [this] { LoadSelectedLevel(); });
}

void LevelSelectorWidget::Start() {
    const GameData* data = SelectionState::Data();
    selectedLevel = data ? data->LevelIndex : 0;
    Write();
    if (inpLevel) {
        inpLevel->onValueChanged.AddListener([this] { OnLevelInput(inpLevel->text()); });
    }
}

void LevelSelectorWidget::Write() {
    // The silent setter keeps this write from coming back through OnLevelInput.
    if (inpLevel)
        inpLevel->SetTextWithoutNotify(std::to_string(selectedLevel));
}

void LevelSelectorWidget::OnLevelInput(const std::string& lv) {
    int value = 0;
    auto [end, error] = std::from_chars(lv.data(), lv.data() + lv.size(), value);
    // Parsing stops at the first character that does not fit, so the end is checked too: "12a"
    // yields 12 but selects 0, as do an empty text and a number too large for int.
    selectedLevel = error == std::errc() && end == lv.data() + lv.size() ? value : 0;
}

void LevelSelectorWidget::OnLevelAlter(int alterNum) {
    selectedLevel += alterNum;
    if (selectedLevel < 2)
        selectedLevel = 1;
    Write();
}

void LevelSelectorWidget::LoadSelectedLevel() {
    // Typed input is not clamped, so 0 or a negative number can arrive here; "-3" plays level 1.
    if (selectedLevel <= 0)
        selectedLevel = 1;
    Write();
    GlobalController::ReplayingLevel = 0;
    if (GameData* data = SelectionState::Data())
        data->LevelIndex = selectedLevel;
    // The reloaded scene plays CurrentLevelIndex when the stage is InGame.
    GlobalController::CurrentLevelIndex = selectedLevel;
    GlobalController::CurrentLevelType = LevelType::Main;
    GlobalController::CurrentStage = StageScreen::InGame;
    if (StageController::Instance)
        StageController::Instance->NextLevel();
}

} // namespace game
