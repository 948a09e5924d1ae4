#pragma once

namespace game {

// Registers the background and effect components by name for scene data: ScrollingBg,
// ScrollingMesh, GradientBackground, PlaneBackground, FacingCamera, ScreenScenery,
// ObjectPoolManager, ParticleRecycler, TapSparkles.
void RegisterEffectComponents();

} // namespace game
