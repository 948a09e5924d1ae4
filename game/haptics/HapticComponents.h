#pragma once

namespace game {

// Registers HapticController by name for scene data.
void RegisterHapticComponents();

} // namespace game
