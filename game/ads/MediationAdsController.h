#pragma once

#include "engine/co/Co.h"
#include "engine/services/AdListener.h"

#include "game/ads/AdServiceSlot.h"
#include "game/core/Singleton.h"

#include <functional>
#include <string>

namespace game {

// The client of the ad mediation service: keeps one interstitial, one rewarded video, a banner, a
// medium rectangle and (with UseAOA) an app-open ad loaded; shows them on the facade's requests under
// the interstitial pacing and the rule that one full-screen ad shows at a time; pays rewards; retries
// failed loads with a growing delay; reports revenue and every lifecycle step to analytics and
// attribution. Ad network A's controller and this one stand in for each other's banner slot and
// interstitial.
class MediationAdsController : public Singleton<MediationAdsController>, public engine::AdListener {
public:
    // Scene data: the account's key and ad units (never logged).
    std::string sdkKey;
    std::string adUnitIdBanner;
    std::string adUnitIdInter;
    std::string adUnitIdReward;
    std::string adUnitIdMREC;
    bool UseAOA = false;
    std::string adUnitIdAOA;
    // Seconds between two shown interstitials; the remote "inter_ads_interval" replaces it.
    float TimeShowAds = 20;

    // Run state (not saved).
    int interShowTime = 0;
    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    std::function<void()> onRewarded;
    float lastTimeShowAd = 0; // scaled game seconds since start
    std::function<void()> onAOADismissed;
    bool isShowingAOA = false;
    bool MrecOn = true;
    bool isMRECAdReady = false;
    float adHiddenDelay = 3; // seconds a closed full-screen ad still counts as showing
    bool isInterShowing = false;
    bool isRewardShowing = false;

    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    void ShowInter(const std::string& placement);
    void ShowRewarded(std::function<void()> callback, const std::string& placement);
    bool ShowAOA(std::function<void()> onClose);
    bool IsShowingFullscreenAds() const { return isRewardShowing || isInterShowing; }
    bool IsRewardReady() const;
    // `pixelSize` screen pixels in the service's density-independent pixels.
    float GetAdPixelPosition(float pixelSize) const;

    // Seconds before the load after `attempt` consecutive failures: 2, 4, 8, ... 64 at most.
    static float RetryDelay(int attempt);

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
    void OnAdRewarded(const engine::AdInfo& ad) override;
    void OnAdRevenuePaid(const engine::AdInfo& ad) override;
    void OnAdExpanded(const engine::AdInfo& ad) override;

private:
    void OnInitialized(const engine::AdService::Configuration& configuration);
    void InitializeAds();
    void LoadInter();
    void LoadReward();
    void LoadMREC();
    engine::Co CoRetry(engine::AdFormat format, float delay);
    engine::Co CoFlagInterHidden();
    engine::Co CoFlagRewardHidden();
    engine::Co CoRetryBanner();
    void Dismissed();

    AdServiceSlot service_;
    std::string countryCode_;
    bool adsInitialized_ = false;
    bool bannerWanted_ = false;
};

} // namespace game
