#pragma once

#include "game/core/GameData.h"

namespace game {

// What the selector cards read of the run: the saved progress (none without a data controller)
// and the test switch of the global controller, under which every level counts as unlocked.
class SelectionState {
public:
    static GameData* Data();
    static void Save();
    static bool ForTesting();
};

} // namespace game
