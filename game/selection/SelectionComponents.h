#pragma once

namespace game {

// Registers the level selectors, their cards, the special-level offer, the special button's figure
// and the win screen's bonus button for scene data.
void RegisterSelectionComponents();

} // namespace game
