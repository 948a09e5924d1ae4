#pragma once

namespace game {

// Puts the static state of the whole run back to what a fresh process starts with: every
// controller's RunState. The game's entry calls it, since the tests play several games in one
// process; test fixtures call it for the same reason.
void ResetRun();

} // namespace game
