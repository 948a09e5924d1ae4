#pragma once

namespace game {

// Makes the shop screen, its cards and confetti, and the hero's outfit pieces loadable from scene
// data. (The catalogue, AssetController, is registered with the persistent root's controllers.)
void RegisterShopComponents();

} // namespace game
