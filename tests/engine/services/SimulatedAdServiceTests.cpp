/*
 * Steps the simulated ad service through time frame by frame and compares the callbacks it makes,
 * recorded as short lines, with the expected ones. The fixture builds the service from settings a
 * test can edit first, attaches a recording listener and a fake presenter, and runs it past its
 * initialisation. Load results and displays are reported by a later Update, while clicks and
 * closes of an ad whose display was already reported are passed on inside the call; many checks
 * rest on that difference. Full-screen ads are used up by one show, banners stay held until
 * destroyed, and native ads are handled by id.
 */
#include "engine/core/Random.h"
#include "engine/services/AdListener.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/SimulatedAdService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr float kFrame = 1.0f / 60;

// Used by the recorders and the expectations alike, so both spell a call the same way. An empty
// detail leaves no trailing space.
std::string Line(const char* call, int id, const std::string& detail = "") {
    return std::string(call) + " " + std::to_string(id) + (detail.empty() ? "" : " " + detail);
}

// Every callback as one line ("loaded 1", "loadFailed 2 No fill") and the ad it carried. `onCall`
// lets a test call back into the service the way a game's listener does.
class RecordingListener : public AdListener {
public:
    // Grows in step with `ads`: the entry at an index in one belongs to the same callback as that
    // index in the other.
    std::vector<std::string> calls;
    std::vector<AdInfo> ads;
    std::function<void(const std::string& call, const AdInfo& ad)> onCall;

    // Hands over the recorded lines and empties both lists, so that the next check sees only what
    // came after it.
    std::vector<std::string> Take() {
        ads.clear();
        return std::exchange(calls, {});
    }

    void OnAdLoaded(const AdInfo& ad) override { Record("loaded", ad); }
    void OnAdLoadFailed(const AdInfo& ad, const std::string& error) override {
        Record("loadFailed", ad, error);
    }
    void OnAdDisplayed(const AdInfo& ad) override { Record("displayed", ad); }
    void OnAdDisplayFailed(const AdInfo& ad, const std::string& error) override {
        Record("displayFailed", ad, error);
    }
    void OnAdClicked(const AdInfo& ad) override { Record("clicked", ad); }
    void OnAdHidden(const AdInfo& ad) override { Record("hidden", ad); }
    void OnAdRewarded(const AdInfo& ad) override { Record("rewarded", ad); }
    void OnAdRevenuePaid(const AdInfo& ad) override { Record("revenuePaid", ad); }
    void OnAdExpanded(const AdInfo& ad) override { Record("expanded", ad); }
    void OnAdCollapsed(const AdInfo& ad) override { Record("collapsed", ad); }

private:
    // Records before onCall runs, so callbacks set off from inside it are listed after the one
    // that caused them.
    void Record(const char* call, const AdInfo& ad, const std::string& error = "") {
        calls.push_back(Line(call, ad.id, error));
        ads.push_back(ad);
        if (onCall) {
            onCall(call, ad);
        }
    }
};

// Records what the service puts up and takes down ("present 3 LevelEnd", "withdraw 3").
class FakePresenter : public AdPresenter {
public:
    std::vector<std::string> calls;
    // Lets a test answer from within Present, which is before the Show that led to it has
    // returned.
    std::function<void(AdService&, const AdInfo&)> onPresent;

    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    void Present(AdService& service, const AdInfo& ad) override {
        calls.push_back(Line("present", ad.id, ad.placement));
        if (onPresent) {
            onPresent(service, ad);
        }
    }
    void Withdraw(AdService&, const AdInfo& ad) override { calls.push_back(Line("withdraw", ad.id)); }
};

class SimulatedAdServiceTest : public ::testing::Test {
protected:
    // The latencies are well above a frame, so a test can look at the service while a load is
    // still in flight. Other settings keep their defaults unless a test changes them before Start.
    SimulatedAdServiceTest() {
        settings.initLatency = 0.5f;
        settings.networks = {"AppLovin", "Unity Ads", "Mintegral"};
        settings.creatives = {"robot", "specials", "cat", "boy"};
        for (AdServiceSettings::Format& format : settings.formats) {
            format.latency = {1, 2};
        }
    }

    // A service from `settings`, with the listener and presenter, initialised.
    SimulatedAdService& Start(uint64_t seed = 7) {
        // Replaces any earlier service, so a test can call this again after changing settings. The
        // listener, the presenter and `now` carry over; what they recorded stays until it is
        // taken.
        service = std::make_unique<SimulatedAdService>(settings, seed);
        service->SetListener(&listener);
        service->SetPresenter(&presenter);
        service->Initialize(nullptr);
        // 0.5 seconds are 30 frames, and the extra one keeps rounding in the summed frame times
        // from leaving the service just short of ready.
        Run(settings.initLatency + kFrame);
        return *service;
    }

    // Whole frames of the fixed frame time.
    void Run(float seconds) {
        // Rounds up to whole frames, less a thousandth of a frame: a division that gives 31.0001
        // instead of 31 then runs 31 frames and not 32.
        const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-3f));
        for (int i = 0; i < frames; ++i) {
            service->Update(kFrame);
            // Moves on after the Update, so a callback made inside it reads the time at which the
            // frame began.
            now += kFrame;
        }
    }

    // Loads and waits out the format's longest latency.
    int Loaded(AdFormat format, const std::string& unit) {
        // The id comes back whether the load is filled or fails; callers look at the recorded
        // lines to tell which. With a longest latency of 2 seconds the wait is 121 frames.
        const int id = service->Load(format, unit);
        Run(settings.format(format).latency.y + kFrame);
        return id;
    }

    AdServiceSettings settings;
    std::unique_ptr<SimulatedAdService> service;
    RecordingListener listener;
    FakePresenter presenter;
    double now = 0; // seconds of Update time since Start
};

// The steps of 0.49 and 0.02 seconds put the 0.5 second latency between them. The second
// Initialize waits out the latency anew and calls back again, although the service is already
// initialised.
TEST_F(SimulatedAdServiceTest, InitializeCompletesAfterItsLatencyEachTimeItIsCalled) {
    settings.countryCode = "DE";
    settings.consentRequired = true;
    settings.density = 2.5f;
    SimulatedAdService ads(settings, 1);
    int done = 0;
    AdService::Configuration seen;
    auto count = [&](const AdService::Configuration& configuration) {
        ++done;
        seen = configuration;
    };
    ads.Initialize(count);
    ads.Update(0.49f);
    EXPECT_FALSE(ads.initialized());
    EXPECT_EQ(done, 0);
    ads.Update(0.02f);
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen.countryCode, "DE");
    EXPECT_TRUE(seen.consentRequired);
    EXPECT_FLOAT_EQ(seen.density, 2.5f);
    EXPECT_EQ(ads.configuration().countryCode, "DE");

    ads.Initialize(count);
    ads.Update(0.49f);
    EXPECT_EQ(done, 1);
    ads.Update(0.02f);
    EXPECT_EQ(done, 2);
}

TEST_F(SimulatedAdServiceTest, CountryComesFromTheSettingsThenTheDeviceRegionThenUS) {
    struct Case {
        const char* countryCode;
        const char* deviceRegion;
        const char* expected;
    };
    // An empty string counts as not set: FR wins over GB, GB is used when no country is given, and
    // US when there is neither.
    for (const Case& c : {Case{"FR", "GB", "FR"}, Case{"", "GB", "GB"}, Case{"", "", "US"}}) {
        settings.countryCode = c.countryCode;
        settings.deviceRegion = c.deviceRegion;
        EXPECT_EQ(Start().configuration().countryCode, c.expected) << c.countryCode << "/" << c.deviceRegion;
    }
}

TEST_F(SimulatedAdServiceTest, LoadsBeforeInitializationFail) {
    // Built by hand because Start would initialise it.
    service = std::make_unique<SimulatedAdService>(settings, 1);
    service->SetListener(&listener);
    const int id = service->Load(AdFormat::Interstitial, "inter");
    EXPECT_THAT(listener.calls, IsEmpty()) << "never from inside Load";
    service->Initialize(nullptr);
    // One frame is far short of the 0.5 second initialisation, so the failure is delivered while
    // the service is still not ready.
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, ElementsAre(Line("loadFailed", id, "The service is not initialized")));
    EXPECT_EQ(listener.ads[0].format, AdFormat::Interstitial);
    EXPECT_EQ(listener.ads[0].adUnitId, "inter");
    listener.Take();

    // Completes the initialisation. The failed load does not block its unit, which can be loaded
    // again under a new id.
    Run(0.5f);
    const int next = Loaded(AdFormat::Interstitial, "inter");
    EXPECT_NE(next, id);
    EXPECT_THAT(listener.calls, ElementsAre(Line("loaded", next)));
}

TEST_F(SimulatedAdServiceTest, LoadsArriveAfterTheirLatencyFilledFromTheSettings) {
    settings.format(AdFormat::Rewarded).revenue = {0.01f, 0.04f};
    settings.format(AdFormat::Rewarded).duration = 15;
    Start();
    std::map<int, double> loadedAt;
    // Notes the arrival time by id, since the ads arrive in order of latency and not in the order
    // they were asked for.
    listener.onCall = [&](const std::string& call, const AdInfo& ad) {
        if (call == "loaded") {
            loadedAt[ad.id] = now;
        }
    };
    const double start = now;
    // Each load has a unit of its own, as repeated loads of one unit would return the same ad.
    for (int i = 0; i < 20; ++i) {
        service->Load(AdFormat::Rewarded, "rewarded" + std::to_string(i));
    }
    EXPECT_THAT(listener.calls, IsEmpty());
    Run(2 + kFrame);
    ASSERT_EQ(listener.ads.size(), 20u);

    // The text has to name the network that the ad itself carries, and a latency with two decimals
    // that is compared with the measured arrival below.
    const std::regex response("network=(AppLovin|Unity Ads|Mintegral) latency=([0-9]+\\.[0-9]{2})s");
    double earliest = 3, latest = 0;
    for (const AdInfo& ad : listener.ads) {
        SCOPED_TRACE(ad.responseInfo);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(ad.responseInfo, match, response));
        EXPECT_EQ(match[1], ad.networkName);
        const double arrived = loadedAt[ad.id] - start;
        const double latency = std::stod(match[2]);
        EXPECT_GE(latency, 1.0);
        EXPECT_LE(latency, 2.0);
        // The tolerance is one frame, because arrivals happen in Update steps, plus 0.005 for the
        // latency being rounded to two decimals.
        EXPECT_NEAR(arrived, latency, kFrame + 0.005) << "it arrives at the first Update after its latency";
        earliest = std::min(earliest, arrived);
        latest = std::max(latest, arrived);
        EXPECT_EQ(ad.format, AdFormat::Rewarded);
        EXPECT_THAT(settings.creatives, ::testing::Contains(ad.creative));
        // The limits are floats, and 0.01f as a double lies slightly below 0.01, hence the small
        // slack.
        EXPECT_GE(ad.revenue, 0.01 - 1e-9);
        EXPECT_LE(ad.revenue, 0.04 + 1e-9);
        EXPECT_FLOAT_EQ(ad.duration, 15);
        EXPECT_THAT(ad.images, IsEmpty());
    }
    // Twenty draws from a range of one second should lie well apart, so a spread under 0.3 would
    // point to a latency that hardly varies. The fixed seed makes the result repeat.
    EXPECT_GT(latest - earliest, 0.3) << "latencies spread over the range";
}

TEST_F(SimulatedAdServiceTest, FillRateAndFailFirstLoadsDecideEachLoad) {
    struct Case {
        float fillRate;
        int failFirstLoads;
        const char* outcomes; // L: loaded, F: no fill, one per load, each on a unit of its own
    };
    // With a fill rate of 1 and two forced failures the outcome is FFLL: the first two loads fail
    // whatever the rate says, and the rate decides from the third on. With a rate of 0, the loads
    // after the forced failures fail as well.
    for (const Case& c : {Case{1, 0, "LLLL"}, Case{0, 0, "FFFF"}, Case{1, 2, "FFLL"}, Case{0, 2, "FFFF"}}) {
        SCOPED_TRACE(std::to_string(c.fillRate) + " " + std::to_string(c.failFirstLoads));
        settings.format(AdFormat::Interstitial).fillRate = c.fillRate;
        settings.format(AdFormat::Interstitial).failFirstLoads = c.failFirstLoads;
        // A fresh service per case starts the count of forced failures from the beginning.
        Start();
        std::string outcomes;
        for (size_t i = 0; c.outcomes[i]; ++i) {
            const int id = Loaded(AdFormat::Interstitial, "inter" + std::to_string(i));
            const auto calls = listener.Take();
            ASSERT_EQ(calls.size(), 1u);
            // A question mark stands for any other callback, so a surprise shows up in the
            // compared text.
            outcomes += calls[0] == Line("loaded", id)                  ? 'L'
                        : calls[0] == Line("loadFailed", id, "No fill") ? 'F'
                                                                        : '?';
        }
        EXPECT_EQ(outcomes, c.outcomes);
    }
}

TEST_F(SimulatedAdServiceTest, FailFirstLoadsCountsPerFormat) {
    settings.format(AdFormat::Interstitial).failFirstLoads = 1;
    Start();
    // Comes first on purpose: a count shared between formats would be used up by this load, and
    // the first interstitial would then be filled.
    const int rewarded = Loaded(AdFormat::Rewarded, "rewarded");
    const int first = Loaded(AdFormat::Interstitial, "inter");
    const int second = Loaded(AdFormat::Interstitial, "inter");
    EXPECT_NE(first, second) << "the failure freed the unit";
    EXPECT_THAT(listener.calls, ElementsAre(Line("loaded", rewarded), Line("loadFailed", first, "No fill"),
                                            Line("loaded", second)));
}

// Of 200 loads at a rate of 0.8, about 160 should fill, with a standard deviation near 5.7. The
// limits of 140 and 180 leave some 3.5 deviations on either side, and the fixed seed keeps the
// outcome the same from run to run.
TEST_F(SimulatedAdServiceTest, FillRateIsTheShareOfLoadsThatFill) {
    settings.format(AdFormat::Banner).fillRate = 0.8f;
    Start();
    for (int i = 0; i < 200; ++i) {
        service->Load(AdFormat::Banner, "banner" + std::to_string(i));
    }
    Run(2 + kFrame);
    const auto filled = std::count_if(listener.calls.begin(), listener.calls.end(),
                                      [](const std::string& call) { return call.starts_with("loaded"); });
    EXPECT_GT(filled, 140);
    EXPECT_LT(filled, 180);
}

TEST_F(SimulatedAdServiceTest, TheSameSeedSeesTheSameAds) {
    settings.format(AdFormat::Interstitial).fillRate = 0.5f;
    // Plays one fixed series of loads on a new service and returns a line per reported ad,
    // failures included, with its id, network, creative, revenue, latency and headline. Two equal
    // lists mean that the draws went the same way throughout.
    auto play = [this](uint64_t settingsSeed, uint64_t seed) {
        // A settings seed of 0 leaves the choice to the caller's seed; with 5, the runs with the
        // caller's seeds 1 and 2 come out alike.
        settings.seed = settingsSeed;
        Start(seed);
        for (int i = 0; i < 12; ++i) {
            service->Load(AdFormat::Interstitial, "inter" + std::to_string(i));
            service->Load(AdFormat::Native, "native");
        }
        Run(2 + kFrame);
        std::vector<std::string> seen;
        for (const AdInfo& ad : listener.ads) {
            seen.push_back(std::to_string(ad.id) + " " + ad.networkName + " " + ad.creative + " " +
                           std::to_string(ad.revenue) + " " + ad.responseInfo + " " + ad.headline);
        }
        // Without this, the next run's list would begin with the ads of this one.
        listener.Take();
        return seen;
    };
    const auto first = play(0, 42);
    EXPECT_EQ(play(0, 42), first);
    EXPECT_NE(play(0, 43), first);
    EXPECT_EQ(play(5, 1), play(5, 2)) << "the settings' seed wins over the caller's";
}

// Notes the first value after seeding, seeds again and runs an ad from load to close. The next
// draw must still be that first value, which a single draw by the service would have moved on.
TEST_F(SimulatedAdServiceTest, NeverDrawsFromTheGamesRandomSource) {
    Random::Seed(99);
    const float expected = Random::value();
    Random::Seed(99);
    Start();
    const int id = Loaded(AdFormat::Rewarded, "rewarded");
    service->Show(AdFormat::Rewarded, "rewarded", "Shop");
    service->Update(kFrame);
    service->Closed(id, true);
    EXPECT_EQ(Random::value(), expected);
}

// An ad is found by its format and unit together, so the name "banner" under another format is a
// separate ad. Loading a unit that is in flight or held gives back the id it already has, while
// native loads get a new ad each time.
TEST_F(SimulatedAdServiceTest, OneAdPerUnitExceptNativeAds) {
    Start();
    const int banner = service->Load(AdFormat::Banner, "banner");
    EXPECT_EQ(service->Load(AdFormat::Banner, "banner"), banner) << "in flight";
    EXPECT_NE(service->Load(AdFormat::Banner, "other"), banner);
    EXPECT_NE(service->Load(AdFormat::MediumRectangle, "banner"), banner);
    Run(2 + kFrame);
    EXPECT_EQ(service->Load(AdFormat::Banner, "banner"), banner) << "held";
    const int native = service->Load(AdFormat::Native, "native");
    EXPECT_NE(service->Load(AdFormat::Native, "native"), native);
    Run(2 + kFrame);
    // Two banners, one rectangle and two native ads make five callbacks; the repeated loads of the
    // first banner add none.
    EXPECT_EQ(listener.calls.size(), 5u);
}

TEST_F(SimulatedAdServiceTest, FullScreenAdsShowUntilClosedAndRewardOnlyWhenWatchedToTheEnd) {
    Start();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        for (bool watched : {false, true}) {
            // Each pass uses a unit of its own, named after the format and the outcome.
            const std::string unit = std::string(AdFormatKey(format)) + (watched ? "-watched" : "-skipped");
            SCOPED_TRACE(unit);
            const int id = Loaded(format, unit);
            listener.Take();
            ASSERT_TRUE(service->IsReady(format, unit));

            EXPECT_TRUE(service->Show(format, unit, "LevelEnd"));
            EXPECT_THAT(presenter.Take(), ElementsAre(Line("present", id, "LevelEnd")));
            EXPECT_THAT(listener.calls, IsEmpty()) << "never from inside Show";
            EXPECT_TRUE(service->IsShowing(format, unit));
            EXPECT_FALSE(service->IsReady(format, unit)) << "used up by its show";
            EXPECT_FALSE(service->Held(format, unit));

            // The display and its revenue are reported by the same Update, the display first.
            service->Update(kFrame);
            EXPECT_THAT(listener.calls, ElementsAre(Line("displayed", id), Line("revenuePaid", id)));
            EXPECT_EQ(listener.ads[0].placement, "LevelEnd");
            listener.Take();

            // The display has been reported by now, so this click and the close below reach the
            // listener inside the call, without an Update.
            service->Clicked(id);
            EXPECT_THAT(listener.Take(), ElementsAre(Line("clicked", id)));
            service->Closed(id, watched);
            // A reward needs both the rewarded format and a close that says watched. It comes
            // before the hidden call, so a game has granted it by the time it resumes.
            if (watched && format == AdFormat::Rewarded) {
                EXPECT_THAT(listener.Take(), ElementsAre(Line("rewarded", id), Line("hidden", id)));
            } else {
                EXPECT_THAT(listener.Take(), ElementsAre(Line("hidden", id)));
            }
            EXPECT_FALSE(service->IsShowing(format, unit));

            // Says watched again on purpose: a repeated close must not bring a second reward.
            service->Closed(id, true);
            service->Clicked(id);
            service->Update(kFrame);
            EXPECT_THAT(listener.calls, IsEmpty()) << "answers about a closed ad are ignored";
            EXPECT_FALSE(service->Show(format, unit, "LevelEnd"));
            EXPECT_THAT(presenter.calls, IsEmpty());
        }
    }
}

TEST_F(SimulatedAdServiceTest, ShowWithNothingLoadedDoesNothing) {
    Start();
    EXPECT_FALSE(service->Show(AdFormat::Interstitial, "inter", "LevelEnd"));
    // Nothing runs after this Load, so the ad is still in flight for the checks below.
    service->Load(AdFormat::Interstitial, "inter");
    EXPECT_FALSE(service->Show(AdFormat::Interstitial, "inter", "LevelEnd")) << "still loading";
    EXPECT_FALSE(service->Show(AdFormat::Banner, "inter", "LevelEnd")) << "another format";
    EXPECT_FALSE(service->IsShowing(AdFormat::Interstitial, "inter"));
    EXPECT_THAT(presenter.calls, IsEmpty());
}

TEST_F(SimulatedAdServiceTest, AFailedDisplayIsReportedAndEndsTheShow) {
    settings.format(AdFormat::Interstitial).displayFailRate = 1;
    Start();
    const int id = Loaded(AdFormat::Interstitial, "inter");
    listener.Take();
    // Show still returns true and the ad counts as showing, because the failure is not reported
    // until the next Update. The presenter is not asked to put anything up.
    EXPECT_TRUE(service->Show(AdFormat::Interstitial, "inter", "LevelEnd"));
    EXPECT_THAT(presenter.calls, IsEmpty());
    EXPECT_TRUE(service->IsShowing(AdFormat::Interstitial, "inter"));
    // Closing an ad that failed to display is ignored, so no hidden call joins the reported
    // failure.
    service->Closed(id, true);
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, ElementsAre(Line("displayFailed", id, "Display failed")));
    EXPECT_EQ(listener.ads[0].placement, "LevelEnd");
    EXPECT_FALSE(service->IsShowing(AdFormat::Interstitial, "inter"));
    // The failed show used up the ad, so loading the unit again gives a new one.
    EXPECT_NE(Loaded(AdFormat::Interstitial, "inter"), id);
}

// Answers that come in before the display has been reported are kept back and delivered after it
// in the same Update, so a listener does not hear of a click or a close before it knows the ad was
// shown.
TEST_F(SimulatedAdServiceTest, AnswersGivenBeforeTheDisplayIsDeliveredFollowIt) {
    Start();
    // Without a presenter nothing reacts to the show, and the test gives the answers itself.
    service->SetPresenter(nullptr);
    const int rewarded = Loaded(AdFormat::Rewarded, "rewarded");
    listener.Take();
    ASSERT_TRUE(service->Show(AdFormat::Rewarded, "rewarded", "Shop"));
    service->Closed(rewarded, true);
    EXPECT_THAT(listener.calls, IsEmpty());
    // The show counts as over at once, even though its callbacks are still waiting for the Update.
    EXPECT_FALSE(service->IsShowing(AdFormat::Rewarded, "rewarded"));
    service->Update(kFrame);
    EXPECT_THAT(listener.Take(), ElementsAre(Line("displayed", rewarded), Line("revenuePaid", rewarded),
                                             Line("rewarded", rewarded), Line("hidden", rewarded)));

    // Answers inside Present, at the earliest possible moment: the order must still be displayed,
    // revenue, clicked, hidden. No reward is due, as this is an interstitial closed early.
    presenter.onPresent = [](AdService& ads, const AdInfo& ad) {
        ads.Clicked(ad.id);
        ads.Closed(ad.id, false);
    };
    service->SetPresenter(&presenter);
    const int inter = Loaded(AdFormat::Interstitial, "inter");
    listener.Take();
    ASSERT_TRUE(service->Show(AdFormat::Interstitial, "inter", "LevelEnd"));
    EXPECT_THAT(listener.calls, IsEmpty()) << "never from inside Show, even through the presenter";
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, ElementsAre(Line("displayed", inter), Line("revenuePaid", inter),
                                            Line("clicked", inter), Line("hidden", inter)));
}

TEST_F(SimulatedAdServiceTest, AnswersAboutAdsNotOnScreenAreIgnored) {
    Start();
    const int inter = Loaded(AdFormat::Interstitial, "inter");
    const int banner = Loaded(AdFormat::Banner, "banner");
    const int native = Loaded(AdFormat::Native, "native");
    listener.Take();
    // The first three ids belong to no ad; the others are loaded but have not been shown.
    for (int id : {0, -1, 999, inter, banner, native}) {
        service->Clicked(id);
        service->Expanded(id);
        service->Collapsed(id);
        service->Closed(id, true);
    }
    ASSERT_TRUE(service->Show(AdFormat::Banner, "banner", "Menu"));
    service->Update(kFrame);
    listener.Take();
    // A banner on screen does not react to a close. It leaves through Hide or Destroy.
    service->Closed(banner, true);
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, IsEmpty());
    EXPECT_TRUE(service->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_TRUE(service->IsShowing(AdFormat::Banner, "banner")) << "only full-screen ads close";
}

// Follows a banner and a rectangle through show, hide, show again and destroy. The same id lasts
// throughout, since a show does not use these ads up.
TEST_F(SimulatedAdServiceTest, BannersStayHeldWhileTheyGoOnAndOffTheScreen) {
    Start();
    for (AdFormat format : {AdFormat::Banner, AdFormat::MediumRectangle}) {
        const std::string unit = AdFormatKey(format);
        SCOPED_TRACE(unit);
        const int id = Loaded(format, unit);
        listener.Take();

        EXPECT_TRUE(service->Show(format, unit, "Menu"));
        EXPECT_THAT(presenter.Take(), ElementsAre(Line("present", id, "Menu")));
        service->Update(kFrame);
        EXPECT_THAT(listener.Take(), ElementsAre(Line("displayed", id), Line("revenuePaid", id)));
        EXPECT_TRUE(service->IsShowing(format, unit));
        EXPECT_TRUE(service->IsReady(format, unit));
        // The held ad carries the placement of its latest show.
        EXPECT_EQ(service->Held(format, unit)->placement, "Menu");

        // Showing an ad that is already up succeeds but presents nothing and counts no further
        // impression.
        EXPECT_TRUE(service->Show(format, unit, "Menu"));
        service->Update(kFrame);
        EXPECT_THAT(presenter.calls, IsEmpty()) << "already on screen";
        EXPECT_THAT(listener.calls, IsEmpty());

        service->Clicked(id);
        service->Expanded(id);
        service->Collapsed(id);
        EXPECT_THAT(listener.Take(),
                    ElementsAre(Line("clicked", id), Line("expanded", id), Line("collapsed", id)));

        // Takes the ad off the screen but keeps it loaded, so the next Show needs no new load. A
        // second Hide finds nothing to withdraw.
        service->Hide(format, unit);
        EXPECT_THAT(presenter.Take(), ElementsAre(Line("withdraw", id)));
        EXPECT_FALSE(service->IsShowing(format, unit));
        EXPECT_TRUE(service->IsReady(format, unit));
        service->Hide(format, unit);
        EXPECT_THAT(presenter.calls, IsEmpty());

        EXPECT_TRUE(service->Show(format, unit, "Game"));
        service->Update(kFrame);
        EXPECT_THAT(presenter.Take(), ElementsAre(Line("present", id, "Game")));
        EXPECT_THAT(listener.Take(), ElementsAre(Line("displayed", id), Line("revenuePaid", id)))
            << "each time on screen is an impression";

        // Destroying an ad that is on screen withdraws it as well. After that, late answers, a
        // second Destroy and a Show of the unit have no effect.
        service->Destroy(format, unit);
        EXPECT_THAT(presenter.Take(), ElementsAre(Line("withdraw", id)));
        EXPECT_FALSE(service->IsReady(format, unit));
        EXPECT_FALSE(service->Held(format, unit));
        EXPECT_FALSE(service->IsShowing(format, unit));
        service->Expanded(id);
        service->Destroy(format, unit);
        EXPECT_FALSE(service->Show(format, unit, "Game"));
        service->Update(kFrame);
        EXPECT_THAT(presenter.calls, IsEmpty());
        EXPECT_THAT(listener.calls, IsEmpty());
    }
}

TEST_F(SimulatedAdServiceTest, DestroyForgetsALoadInFlight) {
    Start();
    const int first = service->Load(AdFormat::Banner, "banner");
    // Half a second is below the shortest latency of 1 second, so the load is certain to be in
    // flight when its unit is destroyed.
    Run(0.5f);
    service->Destroy(AdFormat::Banner, "banner");
    EXPECT_THAT(presenter.calls, IsEmpty()) << "it was never on screen";
    // Together with the first half second this passes the longest latency of 2 seconds, so a load
    // that was not forgotten would have been reported by now.
    Run(2);
    EXPECT_THAT(listener.calls, IsEmpty());
    const int second = Loaded(AdFormat::Banner, "banner");
    EXPECT_NE(second, first);
    EXPECT_THAT(listener.calls, ElementsAre(Line("loaded", second)));
}

// Both formats get a rate of 1, which shows that the rectangle is left out because of its format
// and not by chance.
TEST_F(SimulatedAdServiceTest, BannersAreCollapsibleByTheirRate) {
    settings.format(AdFormat::Banner).collapsibleRate = 1;
    settings.format(AdFormat::MediumRectangle).collapsibleRate = 1;
    Start();
    Loaded(AdFormat::Banner, "banner");
    Loaded(AdFormat::MediumRectangle, "mrec");
    EXPECT_TRUE(service->Held(AdFormat::Banner, "banner")->collapsible);
    EXPECT_FALSE(service->Held(AdFormat::MediumRectangle, "mrec")->collapsible) << "only banners collapse";

    settings.format(AdFormat::Banner).collapsibleRate = 0;
    Start();
    Loaded(AdFormat::Banner, "banner");
    EXPECT_FALSE(service->Held(AdFormat::Banner, "banner")->collapsible);
}

TEST_F(SimulatedAdServiceTest, ListenersMayCallBackIntoTheService) {
    Start();
    int reloaded = 0;
    // Loads from the hidden call, shows from the loaded call and destroys from the displayed call,
    // so the service's ads change while it is in the middle of reporting.
    listener.onCall = [&](const std::string& call, const AdInfo& ad) {
        if (call == "hidden") {
            reloaded = service->Load(ad.format, ad.adUnitId);
        } else if (call == "loaded" && ad.format == AdFormat::Banner) {
            service->Show(ad.format, ad.adUnitId, "Menu");
        } else if (call == "displayed" && ad.format == AdFormat::Banner) {
            service->Destroy(ad.format, ad.adUnitId);
        }
    };
    const int id = Loaded(AdFormat::Interstitial, "inter");
    service->Show(AdFormat::Interstitial, "inter", "LevelEnd");
    service->Update(kFrame);
    // The hidden call runs inside Closed, so `reloaded` is set when this returns. The new id shows
    // that the closed ad had already let go of its unit.
    service->Closed(id, false);
    EXPECT_NE(reloaded, 0);
    EXPECT_NE(reloaded, id);
    Run(2 + kFrame);
    EXPECT_EQ(listener.calls.back(), Line("loaded", reloaded));
    EXPECT_TRUE(service->IsReady(AdFormat::Interstitial, "inter"));

    presenter.Take();
    const int banner = Loaded(AdFormat::Banner, "banner");
    // The banner may arrive in the last frame that Loaded runs, and its display is reported by a
    // later Update, so one more is needed.
    service->Update(kFrame);
    EXPECT_THAT(presenter.calls, ElementsAre(Line("present", banner, "Menu"), Line("withdraw", banner)));
    EXPECT_FALSE(service->IsReady(AdFormat::Banner, "banner"));
}

TEST_F(SimulatedAdServiceTest, AListenerThatRetriesEveryFailureCannotHoldAnUpdate) {
    settings.format(AdFormat::Interstitial).fillRate = 0;
    // With no latency and no fill, a retry made inside the failure callback is due at once. An
    // Update that also worked off loads added while it runs would not return, so a single failure
    // per Update is expected.
    settings.format(AdFormat::Interstitial).latency = {0, 0};
    Start();
    listener.onCall = [&](const std::string& call, const AdInfo& ad) {
        if (call == "loadFailed") {
            service->Load(ad.format, ad.adUnitId);
        }
    };
    service->Load(AdFormat::Interstitial, "inter");
    service->Update(kFrame);
    EXPECT_EQ(listener.Take().size(), 1u);
    service->Update(kFrame);
    EXPECT_EQ(listener.Take().size(), 1u);
}

// Native ads have no displayed call: registering a view of the ad's content is what counts as the
// impression, once per ad.
TEST_F(SimulatedAdServiceTest, NativeAdsAreIndependentAndCountTheirImpressionAtRegistration) {
    settings.nativeImages = {{1200, 627}, {1200, 1200}};
    Start();
    const int a = service->Load(AdFormat::Native, "native");
    const int b = service->Load(AdFormat::Native, "native");
    Run(2 + kFrame);
    EXPECT_THAT(listener.calls, UnorderedElementsAre(Line("loaded", a), Line("loaded", b)));
    for (const AdInfo& ad : listener.ads) {
        EXPECT_EQ(ad.images, settings.nativeImages);
        EXPECT_FALSE(ad.headline.empty());
        EXPECT_FALSE(ad.callToAction.empty());
    }
    listener.Take();
    // Held finds nothing for native units, because several ads can share one; they are reached by
    // id.
    EXPECT_FALSE(service->Held(AdFormat::Native, "native"));

    // The flag marks a view that holds just the ad-choices logo. Registering it succeeds but
    // counts no impression, and the click that follows is ignored as well.
    EXPECT_TRUE(service->RegisterNativeView(a, true));
    service->Clicked(a);
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, IsEmpty()) << "the ad-choices logo is no impression";

    // Registering the content is what earns the revenue call, which waits for the next Update.
    EXPECT_TRUE(service->RegisterNativeView(a, false));
    EXPECT_THAT(listener.calls, IsEmpty());
    service->Update(kFrame);
    EXPECT_THAT(listener.Take(), ElementsAre(Line("revenuePaid", a)));
    // Registering again is accepted but pays nothing more.
    EXPECT_TRUE(service->RegisterNativeView(a, false));
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, IsEmpty()) << "one impression per ad";

    service->Clicked(a);
    // This ad was loaded but no view of it was registered, so its click is dropped.
    service->Clicked(b);
    EXPECT_THAT(listener.Take(), ElementsAre(Line("clicked", a)));

    const int banner = Loaded(AdFormat::Banner, "banner");
    const int inFlight = service->Load(AdFormat::Native, "native");
    // Refused for three reasons in turn: the id is unknown, the ad is still loading, and the ad is
    // not a native one.
    EXPECT_FALSE(service->RegisterNativeView(999, false));
    EXPECT_FALSE(service->RegisterNativeView(inFlight, false));
    EXPECT_FALSE(service->RegisterNativeView(banner, false));
    listener.Take();

    const int later = service->Load(AdFormat::Native, "native");
    // Works on the unit as a whole: it drops the loaded ad `b` along with the two loads still in
    // flight.
    service->Destroy(AdFormat::Native, "native");
    EXPECT_FALSE(service->RegisterNativeView(b, false));
    Run(2 + kFrame);
    EXPECT_THAT(listener.calls, IsEmpty()) << "loads in flight of a destroyed unit complete into nothing";
    EXPECT_FALSE(service->RegisterNativeView(later, false));
}

TEST_F(SimulatedAdServiceTest, ACreativeAlwaysReadsTheSameLines) {
    Start();
    for (int i = 0; i < 20; ++i) {
        service->Load(AdFormat::Native, "native");
    }
    Run(2 + kFrame);
    std::map<std::string, std::string> linesOf;
    for (const AdInfo& ad : listener.ads) {
        const std::string lines = ad.headline + " / " + ad.callToAction;
        // try_emplace stores the lines the first time a creative is seen and gives back the stored
        // ones afterwards, so each ad is compared with the first ad of its creative.
        EXPECT_EQ(linesOf.try_emplace(ad.creative, lines).first->second, lines) << ad.creative;
    }
    // Makes sure that more than one creative was drawn, as the check above would say little about
    // a single one.
    EXPECT_GT(linesOf.size(), 1u);
}

// With a fail rate of 1, registration is refused for the content and the logo alike, and a refused
// view counts no impression.
TEST_F(SimulatedAdServiceTest, TheNetworkMayRefuseANativeView) {
    settings.nativeRegisterFailRate = 1;
    Start();
    const int id = Loaded(AdFormat::Native, "native");
    listener.Take();
    EXPECT_FALSE(service->RegisterNativeView(id, false));
    EXPECT_FALSE(service->RegisterNativeView(id, true));
    service->Update(kFrame);
    EXPECT_THAT(listener.calls, IsEmpty());
}

} // namespace
} // namespace engine
