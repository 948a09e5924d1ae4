#pragma once

namespace game {

// Registers the game screen's UI controller (GameUIController) by name for scene data.
void RegisterGameUiComponents();

} // namespace game
