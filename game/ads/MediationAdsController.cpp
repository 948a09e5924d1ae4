#include "game/ads/MediationAdsController.h"

#include "engine/co/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"

#include "game/ads/NetworkAdsController.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/core/GlobalController.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::AdFormat;

namespace {

void Attribution(const char* event) {
    if (auto* attribution = AttributionController::Instance())
        attribution->LogEvent(event);
}

void Analytics(const std::string& event, const std::string& param, const std::string& value) {
    if (auto* analytics = AnalyticsController::Instance())
        analytics->LogCustomEvent(event, param, value);
}

} // namespace

void MediationAdsController::Reflect(engine::FieldVisitor& v) {
    v.Field("sdkKey", sdkKey);
    v.Field("adUnitIdBanner", adUnitIdBanner);
    v.Field("adUnitIdInter", adUnitIdInter);
    v.Field("adUnitIdReward", adUnitIdReward);
    v.Field("adUnitIdMREC", adUnitIdMREC);
    v.Field("UseAOA", UseAOA);
    v.Field("adUnitIdAOA", adUnitIdAOA);
    v.Field("TimeShowAds", TimeShowAds);
    v.Field("MrecOn", MrecOn);
    v.Field("adHiddenDelay", adHiddenDelay);
}

float MediationAdsController::RetryDelay(int attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 0, 6));
}

void MediationAdsController::Start() {
    // The remote "inter_ads_interval", a whole number of seconds, replaces the built-in interval.
    if (auto* analytics = AnalyticsController::Instance()) {
        analytics->OnRemoteConfig(
            [self = engine::Ref<MediationAdsController>(this)](const AnalyticsController& a) {
                if (self)
                    self->TimeShowAds = static_cast<float>(a.InterAdsInterval);
            });
    }
    engine::AdService& service = service_.Connect("mediation", *this);
    service.Initialize([this](const engine::AdService::Configuration& c) { OnInitialized(c); });
}

void MediationAdsController::Update() {
    service_.Tick();
}

void MediationAdsController::OnDestroy() {
    service_.Disconnect();
    Singleton::OnDestroy();
}

void MediationAdsController::OnInitialized(const engine::AdService::Configuration& configuration) {
    countryCode_ = configuration.countryCode;
    if (GlobalController::Testing()) {
        return;
    }
    if (configuration.consentGiven || !configuration.consentRequired) {
        InitializeAds();
    } else {
        engine::Log::Info("Mediation ads wait for the player's consent");
    }
}

void MediationAdsController::InitializeAds() {
    adsInitialized_ = true;
    LoadInter();
    LoadReward();
    LoadMREC();
    service_->Load(AdFormat::Banner, adUnitIdBanner);
    if (UseAOA) {
        service_->Load(AdFormat::AppOpen, adUnitIdAOA);
    }
}

void MediationAdsController::LoadInter() {
    service_->Load(AdFormat::Interstitial, adUnitIdInter);
}
void MediationAdsController::LoadReward() {
    service_->Load(AdFormat::Rewarded, adUnitIdReward);
}

void MediationAdsController::LoadMREC() {
    service_->Destroy(AdFormat::MediumRectangle, adUnitIdMREC);
    service_->Load(AdFormat::MediumRectangle, adUnitIdMREC);
}

// Banners.

void MediationAdsController::ShowBanner() {
    bannerWanted_ = true;
    if (service_ && service_->IsReady(AdFormat::Banner, adUnitIdBanner)) {
        service_->Show(AdFormat::Banner, adUnitIdBanner, "");
    }
}

void MediationAdsController::HideBanner() {
    bannerWanted_ = false;
    if (service_)
        service_->Hide(AdFormat::Banner, adUnitIdBanner);
}

void MediationAdsController::ShowMREC() {
    Attribution("af_mrec_quizline");
    if (!service_) {
        return;
    }
    NetworkAdsController* network = NetworkAdsController::Instance();
    if (isMRECAdReady && MrecOn) {
        engine::Log::Info("showing mrec");
        service_->Show(AdFormat::MediumRectangle, adUnitIdMREC, "");
        if (network)
            network->HideBanner();
        return;
    }
    engine::Log::Info("mrec ad not ready. Showing admob banner instead...");
    if (adsInitialized_)
        LoadMREC();
    HideBanner();
    if (network)
        network->ShowBanner();
}

void MediationAdsController::HideMREC() {
    if (service_)
        service_->Hide(AdFormat::MediumRectangle, adUnitIdMREC);
}

// Full-screen ads.

void MediationAdsController::ShowInter(const std::string& placement) {
    NetworkAdsController* network = NetworkAdsController::Instance();
    if ((network && network->isShowingAOAAd) || isShowingAOA) {
        return;
    }
    interShowTime += 1;
    float now = engine::Time::time();
    if (now - lastTimeShowAd < TimeShowAds && interShowTime != 2) {
        return;
    }
    interShowTime = 3;
    Attribution("af_inters_quizline");
    if (!service_ || !adsInitialized_) {
        return;
    }
    if (!service_->IsReady(AdFormat::Interstitial, adUnitIdInter)) {
        LoadInter();
        return;
    }
    lastTimeShowAd = now;
    service_->Show(AdFormat::Interstitial, adUnitIdInter, placement);
    isInterShowing = true;
}

bool MediationAdsController::IsRewardReady() const {
    return service_ && service_->IsReady(AdFormat::Rewarded, adUnitIdReward);
}

void MediationAdsController::ShowRewarded(std::function<void()> callback, const std::string& placement) {
    Attribution("af_rewarded_quizline");
    if (!IsRewardReady()) {
        return;
    }
    onRewarded = std::move(callback);
    service_->Show(AdFormat::Rewarded, adUnitIdReward, placement);
    isRewardShowing = true;
}

bool MediationAdsController::ShowAOA(std::function<void()> onClose) {
    if (GlobalController::Testing() || !service_ || !service_->IsReady(AdFormat::AppOpen, adUnitIdAOA) ||
        isShowingAOA || !UseAOA || isRewardShowing || isInterShowing) {
        return false;
    }
    engine::Log::Info("Showing MAX AOA");
    service_->Show(AdFormat::AppOpen, adUnitIdAOA, "");
    onAOADismissed = std::move(onClose);
    isShowingAOA = true;
    return true;
}

void MediationAdsController::Dismissed() {
    service_->Load(AdFormat::AppOpen, adUnitIdAOA);
    if (auto close = std::exchange(onAOADismissed, nullptr))
        close();
    isShowingAOA = false;
}

float MediationAdsController::GetAdPixelPosition(float pixelSize) const {
    float density = service_ ? service_->configuration().density : 0;
    return density > 0 ? pixelSize / density : pixelSize;
}

// Timed sequences.

engine::Co MediationAdsController::CoRetry(AdFormat format, float delay) {
    co_await engine::Wait(delay);
    if (format == AdFormat::Interstitial)
        LoadInter();
    else
        LoadReward();
}

engine::Co MediationAdsController::CoFlagInterHidden() {
    co_await engine::Wait(adHiddenDelay);
    isInterShowing = false;
}

engine::Co MediationAdsController::CoFlagRewardHidden() {
    co_await engine::Wait(adHiddenDelay);
    isRewardShowing = false;
}

engine::Co MediationAdsController::CoRetryBanner() {
    // A banner view of the mediation service keeps trying on its own; ten seconds between tries.
    co_await engine::Wait(10);
    if (service_)
        service_->Load(AdFormat::Banner, adUnitIdBanner);
}

// The service's callbacks.

void MediationAdsController::OnAdLoaded(const engine::AdInfo& ad) {
    switch (ad.format) {
    case AdFormat::Interstitial:
        Attribution("af_inters_successfullyloaded");
        Analytics("ad_inter_load", "placement", ad.placement);
        retryAttemptInter = 0;
        break;
    case AdFormat::Rewarded:
        Attribution("af_rewarded_successfullyloaded");
        retryAttemptReward = 0;
        break;
    case AdFormat::MediumRectangle:
        Attribution("af_mrec_successfullyloaded");
        Analytics("ad_mrec_load", "placement", ad.placement);
        isMRECAdReady = true;
        if (auto* network = NetworkAdsController::Instance())
            network->HideBanner();
        break;
    case AdFormat::Banner:
        engine::Log::Info("MAX Banner loaded");
        if (bannerWanted_)
            service_->Show(AdFormat::Banner, adUnitIdBanner, "");
        break;
    case AdFormat::AppOpen:
        engine::Log::Info("MAX AOA loaded.");
        break;
    case AdFormat::Native:
        break;
    }
}

void MediationAdsController::OnAdLoadFailed(const engine::AdInfo& ad, const std::string& error) {
    switch (ad.format) {
    case AdFormat::Interstitial:
        Analytics("ad_inter_fail", "placement", error);
        retryAttemptInter += 1;
        StartCoroutine(CoRetry(AdFormat::Interstitial, RetryDelay(retryAttemptInter)));
        break;
    case AdFormat::Rewarded:
        Analytics("ad_reward_failed", "errormsg", error);
        retryAttemptReward += 1;
        StartCoroutine(CoRetry(AdFormat::Rewarded, RetryDelay(retryAttemptReward)));
        break;
    case AdFormat::MediumRectangle:
        isMRECAdReady = false;
        if (auto* network = NetworkAdsController::Instance())
            network->LoadBanner();
        break;
    case AdFormat::Banner:
        engine::Log::Info("MAX Banner load failed: {0}", error);
        StartCoroutine(CoRetryBanner());
        break;
    case AdFormat::AppOpen:
        engine::Log::Info("MAX AOA load failed: {0}", error);
        break;
    case AdFormat::Native:
        break;
    }
}

void MediationAdsController::OnAdDisplayed(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        Attribution("af_inters_displayed");
        Analytics("ad_inter_show", "placement", ad.placement);
        isInterShowing = true;
    } else if (ad.format == AdFormat::Rewarded) {
        Attribution("af_rewarded_displayed");
        Analytics("ad_reward_show", "placement", ad.placement);
        isRewardShowing = true;
    }
}

void MediationAdsController::OnAdDisplayFailed(const engine::AdInfo& ad, const std::string& error) {
    engine::Log::Info("{0} ad failed to display: {1}", engine::AdFormatLabel(ad.format), error);
    if (ad.format == AdFormat::Interstitial) {
        LoadInter();
        if (auto* network = NetworkAdsController::Instance())
            network->ShowInterstitialAd();
        isInterShowing = false;
    } else if (ad.format == AdFormat::Rewarded) {
        LoadReward();
        onRewarded = nullptr;
        isRewardShowing = false;
    } else if (ad.format == AdFormat::AppOpen && isShowingAOA) {
        // An app-open ad that never reached the screen must not keep refusing every later ad.
        isShowingAOA = false;
        onAOADismissed = nullptr;
        service_->Load(AdFormat::AppOpen, adUnitIdAOA);
    }
}

void MediationAdsController::OnAdClicked(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial)
        Analytics("ad_inter_click", "placement", ad.placement);
    else if (ad.format == AdFormat::Rewarded)
        Analytics("ad_reward_click", "placement", ad.placement);
}

void MediationAdsController::OnAdHidden(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::Interstitial) {
        LoadInter();
        StartCoroutine(CoFlagInterHidden());
    } else if (ad.format == AdFormat::Rewarded) {
        LoadReward();
        StartCoroutine(CoFlagRewardHidden());
    } else if (ad.format == AdFormat::AppOpen) {
        Dismissed();
    }
}

void MediationAdsController::OnAdRewarded(const engine::AdInfo& ad) {
    if (auto reward = std::exchange(onRewarded, nullptr))
        reward();
    Analytics("ad_reward_complete", "placement", ad.placement);
}

void MediationAdsController::OnAdExpanded(const engine::AdInfo& ad) {
    if (ad.format == AdFormat::MediumRectangle) {
        Attribution("af_mrec_displayed");
        Analytics("ad_mrec_show", "placement", ad.placement);
    }
}

void MediationAdsController::OnAdRevenuePaid(const engine::AdInfo& ad) {
    if (ad.id == 0) {
        return;
    }
    const char* format = engine::AdFormatLabel(ad.format);
    if (auto* analytics = AnalyticsController::Instance()) {
        std::vector<AnalyticsParameter> parameters{{"ad_platform", std::string("max")},
                                                   {"ad_source", ad.networkName},
                                                   {"ad_unit_name", ad.adUnitId},
                                                   {"ad_format", std::string(format)},
                                                   {"currency", std::string("USD")},
                                                   {"country", countryCode_},
                                                   {"value", ad.revenue}};
        analytics->LogEvent("ad_impression", parameters);
        analytics->LogEvent("ad_impression_abi", std::move(parameters));
    }
    if (auto* attribution = AttributionController::Instance()) {
        AttributionController::RevenueReport report;
        report.network = ad.networkName;
        report.mediationType = "ApplovinMax";
        report.revenue = ad.revenue;
        report.currency = "USD";
        report.additional = {{"ad_platform", "applovin"},
                             {"ad_source", ad.networkName},
                             {"ad_unit_name", ad.adUnitId},
                             {"ad_format", format},
                             {"placement", ad.placement},
                             {"value", AnalyticsParameter{"", ad.revenue}.Text()},
                             {"currency", "USD"}};
        attribution->LogAdRevenue(std::move(report));
    }
}

} // namespace game
