#pragma once

namespace game {

// Registers the level mechanics' small components (contact and tap triggers, drag, zoom and follow
// manipulators, ambient effects) by name, so level data can create them.
void RegisterMechanicComponents();

} // namespace game
