#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/ads/AdOverlay.h"
#include "game/ads/AdRouter.h"
#include "game/ads/MediationAdsController.h"
#include "game/ads/NativeAdsObject.h"
#include "game/ads/NetworkAdsController.h"

namespace game {

void RegisterAdsComponents() {
    engine::ComponentRegistry::Register<AdOverlay>("AdOverlay");
    engine::ComponentRegistry::Register<AdRouter>("AdRouter");
    engine::ComponentRegistry::Register<MediationAdsController>("MediationAdsController");
    engine::ComponentRegistry::Register<NetworkAdsController>("NetworkAdsController");
    engine::ComponentRegistry::Register<NativeAdsObject>("NativeAdsObject");
}

} // namespace game
