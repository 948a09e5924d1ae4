#pragma once

namespace game {

// Registers the ad components by name for scene data: AdOverlay, AdRouter, MediationAdsController,
// NetworkAdsController, NativeAdsObject.
void RegisterAdsComponents();

} // namespace game
