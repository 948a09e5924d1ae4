#pragma once

namespace game {

// Registers the stage's components: the level flow, the level loaders, camera, touch and the game screen.
void RegisterStageComponents();

} // namespace game
