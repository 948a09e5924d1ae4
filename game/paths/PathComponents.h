#pragma once

namespace game {

// Registers the curve line drawing and path authoring components by name, so level data can
// create them.
void RegisterPathComponents();

} // namespace game
