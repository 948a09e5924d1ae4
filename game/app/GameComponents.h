#pragma once

namespace game {

// Registers every component of the game by name, so scene and level data can create them.
void RegisterGameComponents();

} // namespace game
