/*
 * Gives the selection code null-checked access to the progress data, its saving and the testing
 * switch.
 */
#include "game/selection/SelectionState.h"

#include "game/core/DataController.h"
#include "game/core/GlobalController.h"

namespace game {

GameData* SelectionState::Data() {
    // Points at the live data, so writes through it take effect without a save.
    return DataController::Instance ? &DataController::Instance->Data : nullptr;
}

void SelectionState::Save() {
    if (DataController::Instance)
        DataController::Instance->SaveData();
}

bool SelectionState::ForTesting() {
    return GlobalController::Instance && GlobalController::Instance->ForTesting;
}

} // namespace game
