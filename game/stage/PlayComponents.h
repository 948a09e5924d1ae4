#pragma once

namespace game {

// Registers the in-level gameplay controller, the camera controller and the touch controller by
// name, so scene and level data can create them.
void RegisterPlayComponents();

} // namespace game
