#pragma once

#include "engine/co/Co.h"
#include "engine/core/Ref.h"
#include "engine/services/AdListener.h"

#include "game/ads/AdServiceSlot.h"
#include "game/core/Singleton.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace game {

class NativeAdsObject;

// The client of ad network A, used directly: a collapsible banner at the bottom (the medium
// rectangle's slot outside Russia, and the stand-in when the mediation rectangle is missing), a
// stand-in interstitial for when the mediation one fails to display, the app-open ad outside
// Russia (the splash screen tries it), and the native ads of the selectors and the special offer.
class NetworkAdsController : public Singleton<NetworkAdsController>, public engine::AdListener {
public:
    using NativeAd = std::optional<engine::AdInfo>;

    // Scene data: the account's application id and ad units (never logged).
    std::string app_id;
    std::string aoa_unit_id;
    std::string collap_ad_unit_id;
    std::string inter_unit_id;
    std::string native_unit_id;
    bool OverrideAOARemoteSetting = false;
    bool AOAEnable = true;
    float TimeRefreshBanner = 20; // seconds between banner reloads, and before a retry
    int CollapAdsLevels = 3;      // replaced by the remote "collap_ads_levels"; no rule reads it

    // Run state.
    std::optional<engine::AdInfo> aoaAd;
    std::chrono::system_clock::time_point loadTime;
    bool isShowingAOAAd = false;
    bool ShowConsentForm = false;
    NativeAd nativeAd, nativeAdForLevelSelector, nativeAdForSpecialLevelPopup,
        nativeAdForSpecialLevelSelector;
    bool nativeAdLoaded = false;
    engine::Ref<NativeAdsObject> nao;
    int bannerView = 0; // the banner ad's id while a banner view exists
    bool willShowBanner = false;
    std::optional<engine::AdInfo> _interstitialAd;
    std::function<void()> onAOADismissed;

    bool IsInitialized() const { return initialized_; }
    bool IsAOAAdAvailable() const { return aoaAd.has_value(); }

    void ShowBanner();
    void HideBanner();
    void LoadBanner();
    void ShowInterstitialAd();
    bool ShowAOAAdIfAvailable(std::function<void()> onClose);

    void RequestNativeAd();
    void RequestNativeAdForLevelSelector();
    void RequestNativeAdForSpecialLevelPopup();
    void RequestNativeAdForSpecialLevelSelector();
    void ParseNativeAdToLevelSelector(NativeAdsObject* card);
    void ParseNativeAdToSpecialLevelPopup(NativeAdsObject* card);
    void ParseNativeAdToSpecialLevelSelector(NativeAdsObject* card);
    void ParseNativeAdsObject(NativeAdsObject* card);
    void ParseNativeAdTo(NativeAdsObject* card);
    // A card registers the view that shows a native ad's image (or its ad-choices logo).
    bool RegisterNativeView(int adId, bool adChoicesLogo);

    // Tests put their own service in before the component starts.
    AdServiceSlot& service() { return service_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnAdLoaded(const engine::AdInfo& ad) override;
    void OnAdLoadFailed(const engine::AdInfo& ad, const std::string& error) override;
    void OnAdDisplayed(const engine::AdInfo& ad) override;
    void OnAdDisplayFailed(const engine::AdInfo& ad, const std::string& error) override;
    void OnAdClicked(const engine::AdInfo& ad) override;
    void OnAdHidden(const engine::AdInfo& ad) override;
    void OnAdRevenuePaid(const engine::AdInfo& ad) override;

private:
    // One native ad held for one screen, and the load that will fill it.
    struct NativeSlot {
        NativeAd* held;
        int pending = 0;
        const char* requestLine;
        const char* loadedLine;
    };
    void OnInitialized();
    void LoadInterstitial();
    void LoadAOA();
    void RequestNative(NativeSlot& slot);
    void ParseNative(NativeSlot& slot, NativeAdsObject* card);
    void OnBannerLoaded(const engine::AdInfo& ad);
    engine::Co CoLoadBanner(float delay);

    AdServiceSlot service_;
    bool initialized_ = false;
    int bannerRefresh_ = -1; // the scheduled LoadBanner, if any
    int interstitialLoad_ = 0;
    int aoaLoad_ = 0;
    NativeSlot general_{&nativeAd, 0, "Request native ad", "Native ad loaded."};
    NativeSlot levelSelector_{&nativeAdForLevelSelector, 0, "Request native ad for level selector",
                              "Native ad loaded for level selector."};
    NativeSlot specialPopup_{&nativeAdForSpecialLevelPopup, 0, "Request native ad for special level",
                             "Native ad loaded for special level."};
    NativeSlot specialSelector_{&nativeAdForSpecialLevelSelector, 0,
                                "Request native ad for special level selector",
                                "Native ad loaded for special level selector."};
};

} // namespace game
