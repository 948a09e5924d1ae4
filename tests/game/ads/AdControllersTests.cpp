/*
 * Tests the rules by which the game asks for, shows and replaces ads, using two simulated
 * services, one behind the mediation controller and one behind the network controller. A request
 * goes from GlobalController through the router to one of the controllers, whose service hands the
 * ad to a fake screen. The test closes the ad there, and the service reports that back to its
 * controller. Results are read from the controllers' flags, the analytics and attribution logs,
 * and the fake screen. Loads, retries and waiting times all run on the fixture's clock.
 */
#include "engine/core/LogCapture.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/SimulatedAdService.h"

#include "GameFixture.h"
#include "game/ads/AdRouter.h"
#include "game/ads/MediationAdsController.h"
#include "game/ads/NativeAdsObject.h"
#include "game/ads/NetworkAdsController.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"

#include <gtest/gtest.h>

using engine::AdFormat;
using game::GlobalController;
using game::MediationAdsController;
using game::NetworkAdsController;

namespace {

// Remembers what each service put on the screen, so a test can close it.
struct Screen : engine::AdPresenter {
    // The service is kept with the ad because both services share this screen and the close must
    // go back to the one that presented it.
    struct Shown {
        engine::AdService* service;
        engine::AdInfo ad;
    };
    std::vector<Shown> up;
    void Present(engine::AdService& service, const engine::AdInfo& ad) override {
        up.push_back({&service, ad});
    }
    void Withdraw(engine::AdService&, const engine::AdInfo& ad) override {
        std::erase_if(up, [&](const Shown& s) { return s.ad.id == ad.id; });
    }
    const Shown* Find(AdFormat format) const {
        for (const auto& s : up) {
            if (s.ad.format == format)
                return &s;
        }
        return nullptr;
    }
    bool Showing(AdFormat format) const { return Find(format) != nullptr; }
    // The watched flag tells the service whether a rewarded video was seen to its end; by default
    // it was not.
    void Close(AdFormat format, bool watched = false) {
        const Shown* s = Find(format);
        ASSERT_NE(s, nullptr) << engine::AdFormatKey(format) << " is not on screen";
        // Copied because the pointer leads into the vector that the next line changes. The ad is
        // also removed before the service hears of it, so the callback may present another ad
        // without disturbing this call.
        Shown copy = *s;
        std::erase_if(up, [&](const Shown& x) { return x.ad.id == copy.ad.id; });
        copy.service->Closed(copy.ad.id, watched);
    }
};

// Every format fills after one second unless a test says otherwise.
engine::AdServiceSettings Settings(const std::string& name) {
    engine::AdServiceSettings s;
    s.name = name;
    s.initLatency = 0;
    for (auto& f : s.formats) {
        f.fillRate = 1;
        // Latency is a range; equal ends leave no spread, so a load takes exactly one second.
        f.latency = {1, 1};
        f.duration = 5;
    }
    return s;
}

class Ads : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set after the base has reset the run, and before the test body, so a test can still
        // choose another region. For "US" the app-open ad and the medium rectangle's slot go to
        // the network controller.
        GlobalController::DeviceRegion = "US";
    }
    // The persistent root with both ad controllers; `tune` changes the services' settings first.
    void Make(std::function<void(engine::AdServiceSettings&, engine::AdServiceSettings&)> tune = nullptr) {
        auto mediationSettings = Settings("mediation"), networkSettings = Settings("networkA");
        if (tune)
            tune(mediationSettings, networkSettings);
        root = MakeRoot();
        // Must be in place before the ad controllers are activated below, since in testing mode
        // they load nothing.
        root->GetComponent<GlobalController>()->ForTesting = testing;
        analytics = root->AddComponent<game::AnalyticsController>();
        attribution = root->AddComponent<game::AttributionController>();
        auto* holder = engine::GameObject::Create("Ads");
        // Kept inactive while the unit ids, timings and simulated services are put in; activating
        // it at the end starts the controllers with all of them.
        holder->SetActive(false);
        mediation = holder->AddComponent<MediationAdsController>();
        mediation->adUnitIdInter = "inter-unit-0001";
        mediation->adUnitIdReward = "reward-unit-0001";
        mediation->adUnitIdBanner = "banner-unit-0001";
        mediation->adUnitIdMREC = "mrec-unit-0001";
        mediation->adUnitIdAOA = "aoa-unit-0001";
        mediation->UseAOA = true;
        // Seconds that must pass between interstitials; the tests on holding back requests are
        // built around this 30.
        mediation->TimeShowAds = 30;
        network = holder->AddComponent<NetworkAdsController>();
        network->collap_ad_unit_id = "collap-unit-0001";
        network->aoa_unit_id = "aoa-unit-0002";
        network->inter_unit_id = "inter-unit-0002";
        network->native_unit_id = "native-unit-0001";
        // Fixed seeds make the simulated services behave the same in every run.
        auto m = std::make_unique<engine::SimulatedAdService>(mediationSettings, 7);
        auto n = std::make_unique<engine::SimulatedAdService>(networkSettings, 8);
        m->SetPresenter(&screen);
        n->SetPresenter(&screen);
        // Ownership moves to the controllers just below, so these raw pointers are good only until
        // the world is cleared. Tests that clear it call Make again, which sets them anew.
        mediationService = m.get();
        networkService = n.get();
        mediation->service().Use(std::move(m));
        network->service().Use(std::move(n));
        holder->AddComponent<game::AdRouter>();
        holder->SetActive(true);
        // Lets the controllers start and the services, which have no start-up delay, begin their
        // first loads. Clock time after Make is therefore about 0.03 s, not zero.
        Frames(2);
    }
    // Adding a half rounds to the nearest frame: 1.9 s is 114 frames, even if the float product
    // falls just below that.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events())
            n += e.name == name;
        return n;
    }
    GlobalController& Global() { return *GlobalController::Instance; }

    bool testing = false;
    engine::GameObject* root = nullptr;
    game::AnalyticsController* analytics = nullptr;
    game::AttributionController* attribution = nullptr;
    MediationAdsController* mediation = nullptr;
    NetworkAdsController* network = nullptr;
    engine::SimulatedAdService* mediationService = nullptr;
    engine::SimulatedAdService* networkService = nullptr;
    Screen screen;
};

TEST(AdRetry, DoublesFromTwoSecondsUpToAMinuteAndAHalf) {
    // Two to the power of the attempt number, with the exponent stopping at 6: attempt 3 waits 8
    // s, and attempts 6, 7 and 8 all wait 64 s. Attempts count from 1.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt) {
        EXPECT_EQ(MediationAdsController::RetryDelay(attempt), expected[attempt - 1]) << attempt;
    }
}

TEST_F(Ads, TheFirstHeldBackRequestLetsTheSecondThroughThenTheIntervalRules) {
    Make();
    // Requests at 10 s, 20 s, 35 s and 51 s after start: held, shown, held (15 s), shown (31 s).
    struct Step {
        float at;
        bool shown;
    } steps[] = {{10, false}, {20, true}, {35, false}, {51, true}};
    for (const Step& step : steps) {
        // The steps give times on the clock, so the wait is what remains until then; the extra
        // frame in each round does not add up.
        Seconds(step.at - engine::Time::time());
        // Compared before and after, as the count covers the whole test.
        int before = Count("ad_inter_show");
        Global().ShowInterstitial("NextLevel");
        Frames(1);
        EXPECT_EQ(Count("ad_inter_show") - before, step.shown ? 1 : 0) << "at " << step.at;
        if (step.shown)
            screen.Close(AdFormat::Interstitial);
    }
    // An allowed request leaves this at 3. A held one after it raises it to 4, as the next test
    // shows, and the show at 51 s brings it back.
    EXPECT_EQ(mediation->interShowTime, 3);
}

TEST_F(Ads, ALateFirstRequestIsShownAndEndsTheSecondRequestException) {
    Make();
    // Past the 30 s interval counted from the start, so even the first request is allowed.
    Seconds(40);
    Global().ShowInterstitial("NextLevel");
    Frames(1);
    EXPECT_EQ(Count("ad_inter_show"), 1);
    screen.Close(AdFormat::Interstitial);
    Seconds(5);
    Global().ShowInterstitial("Restart");
    Frames(1);
    // Only 5 s after the last show: although this is the second request, it gets no free pass,
    // because the first was not held back.
    EXPECT_EQ(Count("ad_inter_show"), 1);
    EXPECT_EQ(mediation->interShowTime, 4);
}

TEST_F(Ads, AnAllowedRequestWithNothingLoadedLoadsAndKeepsTheLastShownTime) {
    // The load takes 50 s, so at 40 s the request is allowed by the interval but finds no ad.
    Make([](auto& m, auto&) { m.format(AdFormat::Interstitial).latency = {50, 50}; });
    Seconds(40);
    Global().ShowInterstitial("GetBackHome");
    Frames(1);
    EXPECT_EQ(Count("ad_inter_show"), 0);
    EXPECT_EQ(mediation->interShowTime, 3);
    // Nothing was shown, so the interval must not start again; otherwise the player's next request
    // would be held back for no reason.
    EXPECT_EQ(mediation->lastTimeShowAd, 0);
    // Logged for the request itself, whether or not an ad appears.
    EXPECT_TRUE(attribution->Logged("af_inters_quizline"));
}

TEST_F(Ads, FailedLoadsAreRetriedAfterADoublingDelay) {
    Make([](auto& m, auto&) {
        m.format(AdFormat::Interstitial).failFirstLoads = 3;
        m.format(AdFormat::Interstitial).latency = {0, 0};
    });
    // Load at 0 fails; retries after 2, 4 and 8 s; the fourth load fills.
    EXPECT_EQ(Count("ad_inter_fail"), 1);
    // The clock stands near 1.93 s, just short of the first retry at 2 s; the next 0.2 s passes
    // it. The second retry comes at 2 + 4 = 6 s and the third at 6 + 8 = 14 s, each passed by
    // about 0.1 s.
    Seconds(1.9f);
    EXPECT_EQ(Count("ad_inter_fail"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Count("ad_inter_fail"), 2);
    Seconds(4);
    EXPECT_EQ(Count("ad_inter_fail"), 3);
    EXPECT_EQ(mediation->retryAttemptInter, 3);
    Seconds(8);
    EXPECT_EQ(Count("ad_inter_load"), 1);
    // A load that fills clears the count, so a later failure starts again with the shortest delay.
    EXPECT_EQ(mediation->retryAttemptInter, 0);
}

TEST_F(Ads, ARewardPaysOnlyWhenTheVideoIsWatchedToItsEnd) {
    Make();
    Seconds(2);
    int paid = 0;
    Global().ShowRewardedVideo([&] { ++paid; }, "SkipLevel");
    Frames(1);
    ASSERT_TRUE(screen.Showing(AdFormat::Rewarded));
    EXPECT_TRUE(mediation->isRewardShowing);
    screen.Close(AdFormat::Rewarded, false);
    // The service reports the close in both cases; only the watched flag decides whether the
    // callback runs.
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(analytics->Logged("ad_reward_complete"));

    Seconds(2); // the next video loads
    Global().ShowRewardedVideo([&] { ++paid; }, "Hint");
    Frames(1);
    screen.Close(AdFormat::Rewarded, true);
    EXPECT_EQ(paid, 1);
    ASSERT_NE(analytics->Last("ad_reward_complete"), nullptr);
    // The first parameter is the placement of the call that was paid, not that of the earlier,
    // unfinished one.
    EXPECT_EQ(analytics->Last("ad_reward_complete")->parameters[0].value,
              game::AnalyticsParameter::Value{"Hint"});
    EXPECT_TRUE(mediation->isRewardShowing); // for adHiddenDelay after it closed
    Seconds(3.1f);
    EXPECT_FALSE(mediation->isRewardShowing);
}

TEST_F(Ads, WithNoVideoReadyTheCallerKeepsItsStateAndThePlayerIsTold) {
    // A fill rate of 0 makes each load fail, so the video is missing however long the test waits.
    Make([](auto& m, auto&) { m.format(AdFormat::Rewarded).fillRate = 0; });
    Seconds(2);
    engine::LogCapture log;
    int paid = 0;
    Global().ShowRewardedVideo([&] { ++paid; }, "SkipLevel");
    Seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(screen.Showing(AdFormat::Rewarded));
    // The request is logged for attribution even though no video is shown.
    EXPECT_TRUE(attribution->Logged("af_rewarded_quizline"));
    EXPECT_TRUE(analytics->Logged("ad_reward_failed"));
}

TEST_F(Ads, TestingModeRewardsAtOnceAndShowsNothing) {
    // Make copies this to GlobalController, so it has to be set first.
    testing = true;
    Make();
    int paid = 0;
    Global().ShowRewardedVideo([&] { ++paid; }, "Hint");
    // Paid inside the call: no frame has run since the request.
    EXPECT_EQ(paid, 1);
    Global().ShowInterstitial("NextLevel");
    Global().ShowBanner();
    Global().ShowMREC();
    // Far longer than the one second a load takes, so an empty screen cannot be put down to ads
    // still loading.
    Seconds(60);
    EXPECT_FALSE(Global().ShowAOA(nullptr));
    EXPECT_TRUE(screen.up.empty());
    EXPECT_FALSE(analytics->Logged("ad_inter_load")); // nothing is even loaded
    EXPECT_FALSE(network->nativeAdForLevelSelector.has_value());
}

// Stands in for the ad services: no video is ever ready.
struct NoVideo : game::AdPlacements {
    std::vector<std::string> told;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMREC() override {}
    void ShowInterstitial(const std::string&) override {}
    // Returning false says that no video was ready, and it is on this answer that GlobalController
    // calls Tell.
    bool ShowRewardedVideo(std::function<void()>, const std::string&) override { return false; }
    bool ShowAOA(std::function<void()>) override { return false; }
    void Tell(const std::string& text) override { told.push_back(text); }
};

TEST_F(GameFixture, ARewardedRequestWithNoVideoTellsThePlayer) {
    MakeRoot();
    NoVideo ads;
    GlobalController::Instance->SetAdPlacements(&ads);
    bool paid = false;
    GlobalController::Instance->ShowRewardedVideo([&] { paid = true; }, "SkipLevel");
    EXPECT_FALSE(paid);
    EXPECT_EQ(ads.told, (std::vector<std::string>{"No video right now. Try again in a moment."}));
    // The controller holds a pointer to the local object, so it is taken back before that object
    // goes out of scope.
    GlobalController::Instance->SetAdPlacements(nullptr);
}

TEST_F(Ads, AppOpenAdsWaitForFullScreenAdsAndTheirHiddenDelay) {
    Make();
    Seconds(40);
    Global().ShowInterstitial("NextLevel");
    Frames(1);
    EXPECT_FALSE(network->ShowAOAAdIfAvailable(nullptr)); // an interstitial is up
    screen.Close(AdFormat::Interstitial);
    Seconds(2);
    EXPECT_FALSE(network->ShowAOAAdIfAvailable(nullptr)); // closed 2 s ago
    Seconds(2);
    int closed = 0;
    EXPECT_TRUE(network->ShowAOAAdIfAvailable([&] { ++closed; })); // 4 s after
    Frames(1);
    EXPECT_FALSE(network->ShowAOAAdIfAvailable(nullptr)); // one is on screen
    Global().ShowInterstitial("Restart");                 // no interstitial over an app-open ad
    // Still 3, so the request was dropped before it was counted. A request held back only by the
    // 30 s interval would have made it 4.
    EXPECT_EQ(mediation->interShowTime, 3);
    screen.Close(AdFormat::AppOpen);
    // The callback runs when the ad is closed, not when it is shown.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(network->isShowingAOAAd);
}

TEST_F(Ads, TheMediationAppOpenAdWaitsForItsOwnFullScreenAds) {
    // In this region the app-open ad comes from the mediation controller, which keeps its own
    // record of full-screen ads.
    GlobalController::DeviceRegion = "RU";
    Make();
    Seconds(3);
    Global().ShowRewardedVideo([] {}, "Hint");
    Frames(1);
    EXPECT_FALSE(Global().ShowAOA(nullptr));
    screen.Close(AdFormat::Rewarded, true);
    Seconds(2);
    EXPECT_FALSE(Global().ShowAOA(nullptr)); // within adHiddenDelay
    Seconds(2);
    EXPECT_TRUE(Global().ShowAOA(nullptr));
    EXPECT_TRUE(mediation->isShowingAOA);
    EXPECT_FALSE(mediation->ShowAOA(nullptr)); // one at a time
}

TEST_F(Ads, ResumingTheGameTriesTheAppOpenAdUnlessAFullScreenAdIsUp) {
    Make();
    Seconds(3);
    Global().ShowRewardedVideo([] {}, "Hint");
    Frames(1);
    // False means the game is back in front. The video still covers the screen, so no second ad
    // may open.
    Global().OnApplicationPause(false);
    EXPECT_FALSE(network->isShowingAOAAd);
    screen.Close(AdFormat::Rewarded, true);
    Seconds(4);
    // Going into the background shows nothing; the closed video's waiting time is over by now, so
    // only the direction of the change matters here.
    Global().OnApplicationPause(true);
    EXPECT_FALSE(network->isShowingAOAAd);
    Global().OnApplicationPause(false);
    EXPECT_TRUE(network->isShowingAOAAd);
}

TEST_F(Ads, TheRegionRoutesTheMediumRectangleAndTheAppOpenAd) {
    struct Case {
        const char* region;
        bool mediationRectangle;
        bool networkBanner;
        bool hideBannerHides;
    } cases[] = {{"RU", true, false, true}, {"US", false, true, false}};
    // Each round builds everything anew. The fake screen is emptied by hand because its entries
    // point to the services of the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        world.Clear();
        screen.up.clear();
        Make([&](auto&, auto& n) { n.format(AdFormat::Banner).collapsibleRate = 1; });
        // Set once the controllers already run, so the route has to be chosen when a call comes,
        // not when they start.
        GlobalController::DeviceRegion = c.region;
        Seconds(3);
        Global().ShowMREC();
        // Leaves time for a network banner that is loaded only on request.
        Seconds(2);
        EXPECT_EQ(screen.Showing(AdFormat::MediumRectangle), c.mediationRectangle);
        EXPECT_EQ(networkService->IsShowing(AdFormat::Banner, "collap-unit-0001"), c.networkBanner);

        Global().ShowBanner();
        Seconds(1);
        EXPECT_TRUE(mediationService->IsShowing(AdFormat::Banner, "banner-unit-0001"));
        Global().HideBanner();
        // For "US" the case expects false: the mediation banner is still up after HideBanner.
        EXPECT_EQ(!mediationService->IsShowing(AdFormat::Banner, "banner-unit-0001"), c.hideBannerHides);

        bool shown = Global().ShowAOA(nullptr);
        // Each check joins the result with a controller's flag, so together they prove that an ad
        // was shown and that only the expected controller showed it.
        EXPECT_EQ(shown && mediation->isShowingAOA, c.mediationRectangle);
        EXPECT_EQ(shown && network->isShowingAOAAd, !c.mediationRectangle);
    }
}

TEST_F(Ads, AMissingMediumRectangleGivesItsSlotToTheNetworkBanner) {
    GlobalController::DeviceRegion = "RU";
    Make([](auto& m, auto& n) {
        // The rectangle never loads, although this region would normally use it; the network
        // service's collapsible banner must then fill the slot.
        m.format(AdFormat::MediumRectangle).fillRate = 0;
        n.format(AdFormat::Banner).collapsibleRate = 1;
    });
    Seconds(3);
    engine::LogCapture log;
    Global().ShowMREC();
    Seconds(2);
    EXPECT_TRUE(log.HasInfo("mrec ad not ready. Showing admob banner instead..."));
    EXPECT_TRUE(networkService->IsShowing(AdFormat::Banner, "collap-unit-0001"));
    // The fallback takes the slot alone; the ordinary mediation banner is not brought up beside
    // it.
    EXPECT_FALSE(mediationService->IsShowing(AdFormat::Banner, "banner-unit-0001"));
}

TEST_F(Ads, ANetworkBannerThatFailsOrIsNotCollapsibleHandsTheSlotBack) {
    struct Case {
        float fill, collapsible;
        // In the first case the load fails and the mediation banner comes instead. In the second
        // the banner loads but is not collapsible, so it is not kept on screen.
        bool mediationBanner;
    } cases[] = {{0, 0, true}, {1, 0, false}};
    for (const Case& c : cases) {
        world.Clear();
        screen.up.clear();
        Make([&](auto&, auto& n) {
            n.format(AdFormat::Banner).fillRate = c.fill;
            n.format(AdFormat::Banner).collapsibleRate = c.collapsible;
        });
        Seconds(3);
        // Called on the controller directly, which leaves the region's routing out of this test.
        network->ShowBanner();
        Seconds(2);
        EXPECT_FALSE(networkService->IsShowing(AdFormat::Banner, "collap-unit-0001"));
        if (c.mediationBanner) {
            EXPECT_TRUE(mediationService->IsShowing(AdFormat::Banner, "banner-unit-0001"));
        } else {
            // Not collapsible: the mediation medium rectangle takes the slot.
            EXPECT_TRUE(screen.Showing(AdFormat::MediumRectangle));
        }
    }
}

TEST_F(Ads, AnInterstitialThatFailsToDisplayFallsBackToTheNetworkOne) {
    // The ad loads normally and fails only when it is to be shown, which is a different path from
    // having nothing loaded.
    Make([](auto& m, auto&) { m.format(AdFormat::Interstitial).displayFailRate = 1; });
    Seconds(40);
    engine::LogCapture log;
    Global().ShowInterstitial("NextLevel");
    // Gives the display failure and the fallback that answers it a frame each.
    Frames(2);
    EXPECT_FALSE(mediation->isInterShowing);
    EXPECT_TRUE(log.HasInfo("Showing interstitial ad."));
    ASSERT_TRUE(screen.Showing(AdFormat::Interstitial));
    // Both services' interstitials have the same format, so only the service pointer tells which
    // one is on screen.
    EXPECT_EQ(screen.Find(AdFormat::Interstitial)->service, networkService);
}

TEST_F(Ads, WithoutConsentWhereTheLawAsksForItNoAdLoads) {
    struct Case {
        // Only the first case blocks loading: consent is asked for and not given. Where it is not
        // required, a missing consent does not matter.
        bool required, given, loads;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        world.Clear();
        Make([&](auto& m, auto&) {
            m.consentRequired = c.required;
            m.consentGiven = c.given;
        });
        // Twice the time a load needs, so a video that is not ready was never loaded.
        Seconds(2);
        EXPECT_EQ(mediation->IsRewardReady(), c.loads) << c.required << c.given;
    }
}

TEST_F(Ads, EveryImpressionReportsItsRevenueToAnalyticsAndAttribution) {
    Make();
    Seconds(2);
    Global().ShowRewardedVideo([] {}, "BonusCoin");
    Frames(1);
    const auto* impression = analytics->Last("ad_impression");
    ASSERT_NE(impression, nullptr);
    ASSERT_TRUE(analytics->Logged("ad_impression_abi"));
    std::vector<std::string> names;
    for (const auto& p : impression->parameters)
        names.push_back(p.name);
    // Checks names and order together; the lookups by index below rely on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "currency", "country", "value"}));
    EXPECT_EQ(impression->parameters[2].value, game::AnalyticsParameter::Value{"reward-unit-0001"});
    EXPECT_EQ(impression->parameters[3].value, game::AnalyticsParameter::Value{"REWARDED"});
    // Revenue is sent as a number, not as text.
    EXPECT_TRUE(std::holds_alternative<double>(impression->parameters[6].value));
    // One impression makes two analytics events but a single revenue report.
    ASSERT_EQ(attribution->revenueReports().size(), 1u);
    EXPECT_EQ(attribution->revenueReports()[0].additional[4],
              (std::pair<std::string, std::string>{"placement", "BonusCoin"}));
    EXPECT_TRUE(attribution->Logged("af_rewarded_displayed"));
}

TEST(NativeAdFit, FitsTheImageToTheFrameByTheCardsRule) {
    using game::Dimension;
    // The picture is 1200 by 627. A width of 600 gives 600 * 627 / 1200 = 313.5 high. A height of
    // 300 would need a width of 574, over the limit of 500, so it becomes 500 by 261.25. A limit
    // of 0 sets no bound, and a rule outside the enum returns the picture's own size.
    struct Case {
        Dimension rule;
        glm::vec2 frame, limit, expected;
    } cases[] = {
        {Dimension::Width, {600, 400}, {0, 0}, {600, 313.5f}},
        {Dimension::Height, {600, 300}, {500, 0}, {500, 261.25f}},
        {Dimension::Both, {300, 300}, {0, 0}, {300, 156.75f}},
        {static_cast<Dimension>(7), {300, 300}, {0, 0}, {1200, 627}},
    };
    for (const Case& c : cases) {
        glm::vec2 size =
            game::NativeAdsObject::FitSize(c.rule, c.frame, c.limit, 1200.0f / 627.0f, {1200, 627});
        // Compared with a tolerance, since the ratio is not exact in floating point.
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);
    }
}

TEST_F(Ads, NativeAdsAreHeldPerScreenAndRequestedAgainWhenACardTakesOne) {
    Make();
    Seconds(2);
    ASSERT_TRUE(network->nativeAdForLevelSelector.has_value());
    auto* cardObject = engine::GameObject::Create("Card");
    auto* card = cardObject->AddComponent<game::NativeAdsObject>();
    auto* cover = engine::GameObject::Create("Cover");
    // The cover is shown while the card has no ad, so its active state tells whether the card was
    // filled.
    card->noAdCover = cover;
    network->ParseNativeAdToLevelSelector(card);
    EXPECT_FALSE(cover->activeSelf());
    // The ad moves to the card and leaves the slot empty, so the same ad cannot be given to two
    // cards.
    EXPECT_FALSE(network->nativeAdForLevelSelector.has_value());
    network->ParseNativeAdToLevelSelector(card); // nothing held until the new one loads
    EXPECT_TRUE(cover->activeSelf());
    // The request made when the card took the ad needs one second to fill; nothing else in the
    // test asks for a new one.
    Seconds(1.5f);
    EXPECT_TRUE(network->nativeAdForLevelSelector.has_value());
}

} // namespace
