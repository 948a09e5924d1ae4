/*
 * Passes each placement call on to the mediation or the network controller, asking
 * GlobalController::IsRu() at call time where the region matters. Start registers the router with
 * the global controller and OnDestroy takes it out again. Controllers are looked up on every call
 * and may be absent; their part is then skipped, or the call returns false.
 */
#include "game/ads/AdRouter.h"

#include "engine/core/Log.h"

#include "game/ads/AdOverlay.h"
#include "game/ads/MediationAdsController.h"
#include "game/ads/NetworkAdsController.h"
#include "game/core/GlobalController.h"

namespace game {

void AdRouter::Start() {
    if (GlobalController::Instance)
        GlobalController::Instance->SetAdPlacements(this);
}

void AdRouter::OnDestroy() {
    // Another router may have registered since; its registration is left alone.
    if (GlobalController::Instance && GlobalController::Instance->adPlacements() == this) {
        GlobalController::Instance->SetAdPlacements(nullptr);
    }
}

void AdRouter::ShowBanner() {
    // Both things ShowMREC can have put up are hidden first, whatever the region, so the banner
    // does not share the screen with them.
    auto* mediation = MediationAdsController::Instance();
    if (mediation)
        mediation->HideMREC();
    if (auto* network = NetworkAdsController::Instance())
        network->HideBanner();
    if (mediation)
        mediation->ShowBanner();
}

void AdRouter::HideBanner() {
    // Elsewhere this does nothing; there the mediation banner is taken down by ShowMREC.
    if (!GlobalController::IsRu())
        return;
    if (auto* mediation = MediationAdsController::Instance())
        mediation->HideBanner();
}

void AdRouter::ShowMREC() {
    auto* mediation = MediationAdsController::Instance();
    if (GlobalController::IsRu()) {
        if (mediation)
            mediation->ShowMREC();
        return;
    }
    if (mediation) {
        mediation->HideMREC();
        mediation->HideBanner();
    }
    if (auto* network = NetworkAdsController::Instance())
        network->ShowBanner();
}

void AdRouter::ShowInterstitial(const std::string& placement) {
    if (auto* mediation = MediationAdsController::Instance())
        mediation->ShowInter(placement);
}

bool AdRouter::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
    auto* mediation = MediationAdsController::Instance();
    if (!mediation)
        return false;
    // Read before showing, which may use the ad up. The result says an ad was ready, not that it
    // was watched.
    bool ready = mediation->IsRewardReady();
    mediation->ShowRewarded(std::move(callback), placement);
    return ready;
}

bool AdRouter::ShowAOA(std::function<void()> onClose) {
    if (GlobalController::IsRu()) {
        auto* mediation = MediationAdsController::Instance();
        // Without a controller the result is false and onClose is never called.
        return mediation && mediation->ShowAOA(std::move(onClose));
    }
    auto* network = NetworkAdsController::Instance();
    return network && network->ShowAOAAdIfAvailable(std::move(onClose));
}

void AdRouter::Tell(const std::string& text) {
    engine::Log::Info("Told the player: {0}", text);
    if (auto* overlay = AdOverlay::Instance())
        overlay->ShowMessage(text);
}

} // namespace game
