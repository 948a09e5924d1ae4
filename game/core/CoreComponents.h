#pragma once

namespace game {

// Registers the components of the game's shared state: the global controller, saved progress and the item
// catalogue.
void RegisterCoreComponents();

} // namespace game
