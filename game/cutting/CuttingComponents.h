#pragma once

namespace game {

// Registers the sprite cutter's components (the swipe cutter, the swipe marker and its trail, the
// restart button target) by name, so scene and level data can create them.
void RegisterCuttingComponents();

} // namespace game
