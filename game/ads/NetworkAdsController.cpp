/*
 * Drives one ad network: it loads banner, interstitial, app-open and native ads and reacts to the
 * service's callbacks. Start connects this object as listener before initializing, and the first
 * loads wait for OnInitialized. Load returns an id, which banner and native callbacks use to match
 * an answer to its request. Banners renew themselves through a delayed coroutine and fall back on
 * MediationAdsController when the network has nothing suitable. Native ads sit in four slots: the
 * general one is handed to its card by Update, the other three are consumed when a screen asks for
 * them.
 */
#include "game/ads/NetworkAdsController.h"

#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/services/AdService.h"

#include "game/ads/MediationAdsController.h"
#include "game/ads/NativeAdsObject.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/GlobalController.h"

namespace game {

using engine::AdFormat;

void NetworkAdsController::Reflect(engine::FieldVisitor& v) {
    v.Field("app_id", app_id);
    v.Field("aoa_unit_id", aoa_unit_id);
    v.Field("collap_ad_unit_id", collap_ad_unit_id);
    v.Field("inter_unit_id", inter_unit_id);
    v.Field("native_unit_id", native_unit_id);
    v.Field("OverrideAOARemoteSetting", OverrideAOARemoteSetting);
    v.Field("AOAEnable", AOAEnable);
    v.Field("TimeRefreshBanner", TimeRefreshBanner);
    v.Field("CollapAdsLevels", CollapAdsLevels);
}

void NetworkAdsController::Start() {
    if (auto* analytics = AnalyticsController::Instance()) {
        // The callback may run after this component is gone, so it holds a Ref and checks it
        // instead of capturing the raw pointer.
        analytics->OnRemoteConfig(
            [self = engine::Ref<NetworkAdsController>(this)](const AnalyticsController& a) {
                if (self)
                    self->CollapAdsLevels = static_cast<int>(a.CollapAdsLevels);
            });
    }
    engine::Log::Info("Google Ads initializing...");
    engine::AdService& service = service_.Connect("networkA", *this);
    service.Initialize([this](const engine::AdService::Configuration&) { OnInitialized(); });
}

void NetworkAdsController::OnInitialized() {
    engine::Log::Info("Google Ads init. AOA is {0} on RemoteConfig.", AOAEnable ? "enabled" : "disabled");
    initialized_ = true;
    willShowBanner = false;
    if (AOAEnable) {
        LoadAOA();
    }
    // The native requests below share one ad unit but fill separate slots, so each screen has an
    // ad of its own.
    LoadInterstitial();
    RequestNativeAd();
    RequestNativeAdForLevelSelector();
    RequestNativeAdForSpecialLevelPopup();
    RequestNativeAdForSpecialLevelSelector();
}

void NetworkAdsController::Update() {
    service_.Tick();
    // The ad and the card can arrive in either order, so filling waits until both are there.
    // Clearing the flag makes each loaded ad fill the card once and lets RequestNativeAd ask for
    // the next; nativeAd itself stays available to ParseNativeAdTo.
    if (nativeAdLoaded && nao) {
        nativeAdLoaded = false;
        nao->Parse(nativeAd ? &*nativeAd : nullptr);
    }
}

void NetworkAdsController::OnDestroy() {
    service_.Disconnect();
    Singleton::OnDestroy();
}

// Banner.

void NetworkAdsController::ShowBanner() {
    engine::Log::Info("Showing admob banner");
    willShowBanner = true;
    LoadBanner();
}

void NetworkAdsController::HideBanner() {
    engine::Log::Info("Hide admob banner");
    willShowBanner = false;
    // A refresh still waiting would call LoadBanner and start a new banner after the hide, so it
    // is stopped first. The handle goes back to -1, which means no refresh is pending.
    if (bannerRefresh_ >= 0) {
        StopCoroutine(std::exchange(bannerRefresh_, -1));
    }
    if (bannerView != 0 && service_) {
        service_->Hide(AdFormat::Banner, collap_ad_unit_id);
        service_->Destroy(AdFormat::Banner, collap_ad_unit_id);
        bannerView = 0;
    }
}

void NetworkAdsController::LoadBanner() {
    engine::Log::Info("Admob LoadBanner");
    if (!service_) {
        return;
    }
    // The previous banner is destroyed before its replacement is requested. The new id then
    // overwrites bannerView, so a late answer for the old load no longer matches and is ignored.
    if (bannerView != 0) {
        service_->Destroy(AdFormat::Banner, collap_ad_unit_id);
    }
    bannerView = service_->Load(AdFormat::Banner, collap_ad_unit_id);
}

engine::Co NetworkAdsController::CoLoadBanner(float delay) {
    co_await engine::Wait(delay);
    // The handle is cleared before loading because this coroutine is about to finish; otherwise a
    // later callback or HideBanner would try to stop a refresh that has already run.
    bannerRefresh_ = -1;
    LoadBanner();
}

void NetworkAdsController::OnBannerLoaded(const engine::AdInfo& ad) {
    engine::Log::Info("LoadBanner Success: {0}", ad.responseInfo);
    // A banner that is no longer wanted stays hidden, and returning here also keeps the refresh
    // from being scheduled.
    if (!willShowBanner) {
        service_->Hide(AdFormat::Banner, collap_ad_unit_id);
        engine::Log::Info("Admob bannerView.Hide");
        return;
    }
    // Only a collapsible banner is shown. Any other is destroyed, its id is cleared so that
    // LoadBanner won't destroy it twice, and the mediation service's medium rectangle is shown
    // instead.
    if (ad.collapsible) {
        engine::Log::Info("OnBannerAdLoaded: is Collapsible");
        service_->Show(AdFormat::Banner, collap_ad_unit_id, "");
    } else {
        engine::Log::Info("OnBannerAdLoaded: is not Collapsible");
        service_->Hide(AdFormat::Banner, collap_ad_unit_id);
        service_->Destroy(AdFormat::Banner, collap_ad_unit_id);
        bannerView = 0;
        if (auto* mediation = MediationAdsController::Instance())
            mediation->ShowMREC();
    }
    // Stopping the old timer first keeps one refresh pending at most. It is scheduled after either
    // outcome above, so a rejected banner is also followed by another try after TimeRefreshBanner
    // seconds.
    if (bannerRefresh_ >= 0) {
        StopCoroutine(bannerRefresh_);
    }
    bannerRefresh_ = StartCoroutine(CoLoadBanner(TimeRefreshBanner));
}

// Interstitial.

void NetworkAdsController::LoadInterstitial() {
    // An ad still held is released before another is requested. After a normal show there is
    // nothing to release, because ShowInterstitialAd has already emptied the holder.
    if (_interstitialAd) {
        service_->Destroy(AdFormat::Interstitial, inter_unit_id);
        _interstitialAd.reset();
    }
    engine::Log::Info("Loading the interstitial ad.");
    interstitialLoad_ = service_->Load(AdFormat::Interstitial, inter_unit_id);
}

void NetworkAdsController::ShowInterstitialAd() {
    // Holding a loaded ad is not enough: the service must also still report it ready. Otherwise
    // the call only logs an error, and the caller gets no result to tell the two apart.
    if (_interstitialAd && service_ && service_->IsReady(AdFormat::Interstitial, inter_unit_id)) {
        engine::Log::Info("Showing interstitial ad.");
        service_->Show(AdFormat::Interstitial, inter_unit_id, "");
        _interstitialAd.reset();
    } else {
        engine::Log::Error("Interstitial ad is not ready yet.");
    }
}

// App-open ad.

void NetworkAdsController::LoadAOA() {
    if (!AOAEnable) {
        return;
    }
    engine::Log::Info("Google Ads: Loading AOA...");
    aoaLoad_ = service_->Load(AdFormat::AppOpen, aoa_unit_id);
}

// Returns true only when the service accepts the show, and only then keeps onClose for OnAdHidden
// to run. On false the callback is never called, so the caller must carry on by itself. An
// interstitial or rewarded video counted as showing by the mediation controller blocks the
// app-open ad, as does one of this network's own app-open ads.
bool NetworkAdsController::ShowAOAAdIfAvailable(std::function<void()> onClose) {
    const MediationAdsController* mediation = MediationAdsController::Instance();
    if (GlobalController::Testing() || !aoaAd || isShowingAOAAd || !AOAEnable ||
        (mediation && (mediation->isRewardShowing || mediation->isInterShowing))) {
        return false;
    }
    if (!service_ || !service_->Show(AdFormat::AppOpen, aoa_unit_id, "")) {
        return false;
    }
    onAOADismissed = std::move(onClose);
    isShowingAOAAd = true;
    return true;
}

// Native ads.

void NetworkAdsController::RequestNative(NativeSlot& slot) {
    // The general slot is judged by its flag, not by its stored ad, because that ad remains stored
    // after Update has shown it. Checking the optional would block all later requests. The other
    // slots are emptied when used, so their optional is enough.
    bool held = &slot == &general_ ? nativeAdLoaded : slot.held->has_value();
    if (GlobalController::Testing() || held || slot.pending != 0 || !service_) {
        return;
    }
    engine::Log::Info("{0}", slot.requestLine);
    // The id marks the request as under way: further requests for this slot return early until
    // OnAdLoaded or OnAdLoadFailed sets it back to 0.
    slot.pending = service_->Load(AdFormat::Native, native_unit_id);
}

void NetworkAdsController::RequestNativeAd() {
    RequestNative(general_);
}
void NetworkAdsController::RequestNativeAdForLevelSelector() {
    RequestNative(levelSelector_);
}
void NetworkAdsController::RequestNativeAdForSpecialLevelPopup() {
    RequestNative(specialPopup_);
}
void NetworkAdsController::RequestNativeAdForSpecialLevelSelector() {
    RequestNative(specialSelector_);
}

void NetworkAdsController::ParseNative(NativeSlot& slot, NativeAdsObject* card) {
    // The ad is moved out before the card is filled, so it is used once and the emptied slot
    // passes the held check in RequestNative. With no ad in the slot the card is given null, which
    // shows its no-ad cover if it has one, and no new request is made.
    NativeAd ad = std::exchange(*slot.held, std::nullopt);
    if (card)
        card->Parse(ad ? &*ad : nullptr);
    if (ad)
        RequestNative(slot);
}

void NetworkAdsController::ParseNativeAdToLevelSelector(NativeAdsObject* card) {
    ParseNative(levelSelector_, card);
}
void NetworkAdsController::ParseNativeAdToSpecialLevelPopup(NativeAdsObject* card) {
    ParseNative(specialPopup_, card);
}
void NetworkAdsController::ParseNativeAdToSpecialLevelSelector(NativeAdsObject* card) {
    ParseNative(specialSelector_, card);
}

void NetworkAdsController::ParseNativeAdsObject(NativeAdsObject* card) {
    // Only remembers the card; Update fills it when a general ad is loaded and not yet handed
    // over.
    nao = card;
}

// Fills the card at once from the general ad without consuming it, so several cards can show the
// same ad. With no ad the card is left as it is.
void NetworkAdsController::ParseNativeAdTo(NativeAdsObject* card) {
    if (nativeAd && card)
        card->Parse(&*nativeAd);
}

bool NetworkAdsController::RegisterNativeView(int adId, bool adChoicesLogo) {
    return service_ && service_->RegisterNativeView(adId, adChoicesLogo);
}

// The network's callbacks.

void NetworkAdsController::OnAdLoaded(const engine::AdInfo& ad) {
    switch (ad.format) {
    case AdFormat::Banner:
        // An answer for a banner that was since hidden or replaced carries another id and is
        // skipped.
        if (ad.id == bannerView)
            OnBannerLoaded(ad);
        break;
    case AdFormat::Interstitial:
        engine::Log::Info("Interstitial ad loaded with response : {0}", ad.responseInfo);
        _interstitialAd = ad;
        break;
    case AdFormat::AppOpen:
        aoaAd = ad;
        loadTime = std::chrono::system_clock::now();
        break;
    case AdFormat::Native:
        // The slots share one ad unit, so the pending id is the only thing that tells which of
        // them asked for this ad.
        for (NativeSlot* slot : {&general_, &levelSelector_, &specialPopup_, &specialSelector_}) {
            if (slot->pending == ad.id) {
                slot->pending = 0;
                engine::Log::Info("{0}", slot->loadedLine);
                *slot->held = ad;
                // Raising the flag is what lets Update pass the ad to the remembered card; the
                // other slots wait for their own Parse call.
                if (slot == &general_)
                    nativeAdLoaded = true;
            }
        }
        break;
    default:
        break;
    }
}

void NetworkAdsController::OnAdLoadFailed(const engine::AdInfo& ad, const std::string& error) {
    switch (ad.format) {
    case AdFormat::Banner:
        if (ad.id != bannerView)
            break;
        engine::Log::Info("LoadBanner Failed: {0}", error);
        // Clearing the id keeps the next LoadBanner from destroying a banner that never loaded.
        // The mediation banner fills the gap, while the timer below tries this network again after
        // TimeRefreshBanner seconds.
        bannerView = 0;
        if (auto* mediation = MediationAdsController::Instance())
            mediation->ShowBanner();
        if (bannerRefresh_ >= 0)
            StopCoroutine(bannerRefresh_);
        bannerRefresh_ = StartCoroutine(CoLoadBanner(TimeRefreshBanner));
        break;
    case AdFormat::Interstitial:
        engine::Log::Error("interstitial ad failed to load an ad with error : {0}", error);
        break;
    case AdFormat::AppOpen:
        engine::Log::Error("Failed to load the AOA. (reason: {0})", error);
        break;
    case AdFormat::Native:
        for (NativeSlot* slot : {&general_, &levelSelector_, &specialPopup_, &specialSelector_}) {
            if (slot->pending == ad.id) {
                // Frees the slot for a later request; nothing is reloaded from here.
                slot->pending = 0;
                engine::Log::Info("Native ad failed to load: {0}", error);
            }
        }
        break;
    default:
        break;
    }
}

void NetworkAdsController::OnAdDisplayed(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        engine::Log::Info("Interstitial ad full screen content opened.");
        engine::Log::Info("Interstitial ad recorded an impression.");
    } else if (ad.format == AdFormat::AppOpen) {
        engine::Log::Info("Displayed app open ad");
        // ShowAOAAdIfAvailable also sets this flag once the service accepts the show.
        isShowingAOAAd = true;
        engine::Log::Info("Recorded ad impression");
    }
}

void NetworkAdsController::OnAdDisplayFailed(const engine::AdInfo& ad, const std::string& error) {
    if (ad.format == AdFormat::Interstitial) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : {0}", error);
        // The holder was emptied when the show was requested, so a replacement is loaded right
        // away.
        LoadInterstitial();
    } else if (ad.format == AdFormat::AppOpen) {
        engine::Log::Info("Failed to present the ad (reason: {0})", error);
        // The ad that could not be shown is dropped and the flag lowered, so that neither blocks
        // the next attempt once a new ad has loaded.
        aoaAd.reset();
        isShowingAOAAd = false;
        onAOADismissed = nullptr;
        LoadAOA();
    }
}

void NetworkAdsController::OnAdClicked(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial)
        engine::Log::Info("Interstitial ad was clicked.");
}

void NetworkAdsController::OnAdHidden(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        engine::Log::Info("Interstitial ad full screen content closed.");
        LoadInterstitial();
    } else if (ad.format == AdFormat::AppOpen) {
        engine::Log::Info("Closed app open ad");
        aoaAd.reset();
        isShowingAOAAd = false;
        LoadAOA();
        // The callback is taken out of the member before it runs, so it runs once and may itself
        // store a new one by showing another ad. By then the flag is down and the next load has
        // been requested.
        if (auto close = std::exchange(onAOADismissed, nullptr))
            close();
    }
}

// Revenue is only written to the log here, with the currency given as a fixed word and not read
// from the ad.
void NetworkAdsController::OnAdRevenuePaid(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        engine::Log::Info("Interstitial ad paid {0} {1}.", ad.revenue, "USD");
    } else if (ad.format == AdFormat::AppOpen) {
        engine::Log::Info("Received paid event. (currency: {0}, value: {1}", "USD", ad.revenue);
    }
}

} // namespace game
