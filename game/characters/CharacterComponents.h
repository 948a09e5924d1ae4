#pragma once

namespace game {

// Makes the character animation components loadable from level data.
void RegisterCharacterComponents();

} // namespace game
