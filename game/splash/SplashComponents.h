#pragma once

namespace game {

// Registers the splash screen's components and the persistent root.
void RegisterSplashComponents();

} // namespace game
