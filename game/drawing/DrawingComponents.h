#pragma once

namespace game {

// Registers the one-stroke drawing (line drawer, markers, round line ends, the end-of-stroke event)
// and the connect-the-points sets and quiz panel by name, so scene and level data can create them.
void RegisterDrawingComponents();

} // namespace game
