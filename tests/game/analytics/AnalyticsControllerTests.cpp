/*
 * Runs the two reporting controllers on local services that write a real event log into a
 * temporary folder, then reads the log back to check event names, order and parameter types. Make
 * hands the services to the controllers while the root object is inactive, activates it, and from
 * then on Frames drives the dependency check, the fetch and the delivery of its values to the ad
 * controllers. ScriptedRemoteConfig leaves a fetch open until a test calls Finish, so the state
 * before, during and after delivery can be checked frame by frame. Tests that win a level need
 * Make, then MakeStage, then Win, because each step uses objects the previous one created.
 */
#include "engine/core/LogCapture.h"
#include "engine/data/SceneManager.h"
#include "engine/services/EventLog.h"
#include "engine/services/EventRecord.h"
#include "engine/services/EventRecorder.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalRemoteConfigService.h"

#include "../GameFixture.h"
#include "game/ads/MediationAdsController.h"
#include "game/ads/NetworkAdsController.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/stage/LevelController.h"
#include "game/stage/StageController.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>

using namespace game;
using engine::EventParameter;
using engine::RemoteConfigService;
using Task = RemoteConfigService::TaskStatus;
using Status = RemoteConfigService::FetchStatus;
using Reason = RemoteConfigService::FailureReason;
namespace fs = std::filesystem;

namespace {

// A remote configuration service whose fetch ends as the test says, in the Update after Finish.
class ScriptedRemoteConfig : public RemoteConfigService {
public:
    void SetDefaults(std::map<std::string, std::string> d) override { defaults = std::move(d); }
    // Nothing completes here: the expiration is noted and the callback parked, so the fetch stays
    // open until a test calls Finish and a later Update runs. A second Fetch before that replaces
    // the first callback, which is then never called.
    void Fetch(double cacheExpiration, std::function<void(TaskStatus)> done) override {
        fetches.push_back(cacheExpiration);
        pending = std::move(done);
    }
    // The fetched values become visible to GetValue as soon as this returns. The callback is not
    // called, so a caller has to read the values directly afterwards.
    void FetchAndActivate(std::function<void(TaskStatus, bool)>) override { active = fetched; }
    Info info() const override { return state; }
    // Activated values win over defaults, and a key found in neither gives a default-constructed
    // value. With a default of "30" and an activated "45" the answer is "45" from Remote; before
    // activation it is "30" from Default.
    engine::RemoteConfigValue GetValue(const std::string& key) const override {
        if (auto it = active.find(key); it != active.end())
            return {it->second, engine::RemoteConfigValue::Source::Remote};
        if (auto it = defaults.find(key); it != defaults.end())
            return {it->second, engine::RemoteConfigValue::Source::Default};
        return {};
    }
    void Update() override {
        // Both conditions are needed: if Finish comes before any Fetch, the flag stays set and
        // ends the next fetch in the first Update after it starts.
        if (finish && pending) {
            finish = false;
            // The slot is emptied before the callback runs, so a callback that calls Fetch again
            // can park a new one without it being wiped, and no callback runs twice.
            std::exchange(pending, nullptr)(task);
        }
    }
    void Cancel() override {}

    // The fetch ends in the next Update with `t`, the service then reporting `info`.
    void Finish(TaskStatus t, Info i, std::map<std::string, std::string> values = {}) {
        task = t;
        state = std::move(i);
        // Replaces the whole set instead of merging, so a key left out of `values` falls back to
        // its default once activated.
        fetched = std::move(values);
        finish = true;
    }

    // One entry for each Fetch call, holding the expiration asked for; the size therefore shows
    // whether a fetch was retried.
    std::vector<double> fetches;
    // A value moves from `fetched` to `active` only through FetchAndActivate, so a finished but
    // unactivated fetch does not change what GetValue answers.
    std::map<std::string, std::string> defaults, fetched, active;
    std::function<void(TaskStatus)> pending;
    TaskStatus task = TaskStatus::Completed;
    Info state;
    bool finish = false;
};

// An analytics service whose dependency check answers `status`; events go to the recorder.
class CheckedAnalytics : public engine::LocalAnalyticsService {
public:
    CheckedAnalytics(std::shared_ptr<engine::EventRecorder> recorder, engine::DependencyStatus status)
        : LocalAnalyticsService(std::move(recorder), true), status_(status) {}
    // Parks the callback instead of answering inside the call, so the caller gets its answer from
    // a later Update, as it would from a check that takes time.
    void CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> done) override {
        done_ = std::move(done);
    }
    void Update() override {
        LocalAnalyticsService::Update();
        // Update runs again and again, and emptying `done_` first makes sure each check is
        // answered once.
        if (done_)
            std::exchange(done_, nullptr)(status_);
    }

private:
    engine::DependencyStatus status_;
    std::function<void(engine::DependencyStatus)> done_;
};

// Leaves the throttle end time at its default; a test about throttling has to set it on the
// result.
RemoteConfigService::Info Result(Status status, Reason reason = Reason::Invalid) {
    RemoteConfigService::Info info;
    info.lastFetchStatus = status;
    info.lastFetchFailureReason = reason;
    return info;
}

// The persistent root with both reporting controllers on services that write a real event log in
// a temporary folder, the ad controllers, and a stage to play levels on.
class Reporting : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.AddSystem(&scenes);
        GlobalController::StartSceneName = "Splash";
        // The process id keeps test processes that run side by side out of each other's logs.
        dir = fs::temp_directory_path() / ("reporting-" + std::to_string(::getpid()));
        // Tests in one process share this folder name, so it is emptied before each one; otherwise
        // Logged would also return the events of an earlier test.
        fs::remove_all(dir);
        // Made once per test and not in Make, so a test that builds several roots in turn keeps
        // writing to the same log.
        recorder = std::make_shared<engine::EventRecorder>(
            std::make_shared<engine::EventLog>(dir, engine::EventLog::Options{}), nullptr, "install");
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    // `status` answers the dependency check; `remote` (owned by the controller) is the remote config.
    void Make(engine::DependencyStatus status = engine::DependencyStatus::Available,
              std::unique_ptr<RemoteConfigService> remote = nullptr) {
        root = MakeRoot();
        // Kept inactive while it is assembled, so that both controllers already hold their
        // services when activation starts them.
        root->SetActive(false);
        analytics = root->AddComponent<AnalyticsController>();
        // The parameter hides the member of the same name. When a test brings its own service the
        // member `remote` is left untouched, so such a test must keep its own pointer to the
        // service.
        if (!remote) {
            auto scripted = std::make_unique<ScriptedRemoteConfig>();
            // Taken before the move because the controller owns the service afterwards. The
            // pointer is valid only as long as that controller keeps the service.
            this->remote = scripted.get();
            remote = std::move(scripted);
        }
        analytics->Use(std::make_unique<CheckedAnalytics>(recorder, status), std::move(remote));
        attribution = root->AddComponent<AttributionController>();
        attribution->Use(std::make_unique<engine::LocalAttributionService>(recorder, true));
        mediation = root->AddComponent<MediationAdsController>();
        network = root->AddComponent<NetworkAdsController>();
        root->SetActive(true);
        Frames(1);
    }
    void MakeStage() {
        levelController = engine::GameObject::Create("Levels")->AddComponent<LevelController>();
        // The preference and the current screen are set before the StageController exists, so they
        // are in place when it starts up.
        engine::PlayerPrefs::SetInt("PlayerEntered", 1);
        GlobalController::CurrentStage = StageScreen::Home;
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        Frames(3);
    }
    // Plays no level: it sets the index, clears IsOver so the same stage can be ended again, and
    // ends it as won. At 60 frames a second the 160 frames give about 2.7 seconds for whatever
    // follows the end of a level.
    void Win(int level) {
        GlobalController::CurrentLevelIndex = level;
        stage->IsOver = false;
        stage->End(true);
        Frames(160);
    }
    // The event log's records of `service` from `first` on, without the ad events.
    std::vector<engine::EventRecord> Logged(const std::string& service) const {
        std::vector<engine::EventRecord> records;
        // The file is opened anew on each call, so the result holds what has been written up to
        // that moment, in the order written.
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            std::string error;
            auto r = engine::EventRecord::FromJson(line, error);
            // A line that does not parse fails the test but is then passed over, because the
            // condition below checks `r` before using it and the remaining records are still
            // collected.
            EXPECT_TRUE(r) << error;
            // Searching backwards from position 0 matches only a prefix, so "ad_x" is dropped
            // while "af_ad_x" stays. The other three texts are looked for anywhere in the name.
            if (r && r->service == service && r->name.rfind("ad_", 0) != 0 &&
                r->name.find("_quizline") == std::string::npos &&
                r->name.find("successfullyloaded") == std::string::npos &&
                r->name.find("displayed") == std::string::npos) {
                records.push_back(*r);
            }
        }
        return records;
    }
    // Returns the live data, so a change made here is what the game sees next. It needs an
    // existing DataController, so the tests call it after Make.
    GameData& Data() { return DataController::Instance->Data; }

    engine::SceneManager scenes;
    fs::path dir;
    std::shared_ptr<engine::EventRecorder> recorder;
    // These pointers do not own their objects. They are null until Make, or MakeStage for the last
    // two, and have to be set again after a root is destroyed.
    engine::GameObject* root = nullptr;
    AnalyticsController* analytics = nullptr;
    AttributionController* attribution = nullptr;
    MediationAdsController* mediation = nullptr;
    NetworkAdsController* network = nullptr;
    ScriptedRemoteConfig* remote = nullptr;
    LevelController* levelController = nullptr;
    StageController* stage = nullptr;
};

using Params = std::vector<EventParameter>;

} // namespace

// Three digits is a minimum width, not a limit: 7 is padded to "007", while 1000 keeps all four
// digits.
TEST(LevelText, AtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {7, "007"}, {42, "042"}, {123, "123"}, {1000, "1000"}, {1234, "1234"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(AnalyticsController::LevelText(level), text);
}

TEST_F(Reporting, AFirstWinOfLevelFiveLogsItsCompleteAndAttributionEventsTyped) {
    Make();
    MakeStage();
    // Level 5 is left out of the list, which is what makes the win below a first win.
    Data().Levels = {1, 2, 3, 4};
    Win(5);
    auto events = Logged("analytics");
    // Must stop the test here: with fewer than two events the unsigned `size() - 2` would wrap
    // around to a huge index.
    ASSERT_GE(events.size(), 2u);
    // Counted from the end because earlier events, such as app_open from Make, come before the two
    // that the win logs.
    const auto& complete = events[events.size() - 2];
    const auto& level = events.back();
    EXPECT_EQ(complete.name, "level_complete");
    EXPECT_EQ(level.name, "complete_level_005");
    for (const auto* e : {&complete, &level}) {
        ASSERT_EQ(e->parameters.size(), 2u);
        EXPECT_EQ(e->parameters[0], (EventParameter{"level", "005"}));
        // The time depends on the run, so only its name and type are checked, not its value.
        EXPECT_EQ(e->parameters[1].name, "timeplayed");
        EXPECT_TRUE(std::holds_alternative<std::int64_t>(e->parameters[1].value)); // an integer, not text
    }
    auto attributed = Logged("attribution");
    ASSERT_EQ(attributed.size(), 1u); // no every-tenth-level event
    EXPECT_EQ(attributed[0].name, "af_level_achieved");
    EXPECT_EQ(attributed[0].parameters, (Params{{"af_level", "005"}, {"af_currency", "USD"}}));
}

TEST_F(Reporting, AFirstWinOfLevelThirtyAlsoLogsTheEveryTenthLevelEvent) {
    Make();
    MakeStage();
    // Fills in levels 1 to 29, so that 30 is a first win as well as a multiple of ten.
    for (int l = 1; l < 30; ++l)
        Data().Levels.push_back(l);
    Win(30);
    auto attributed = Logged("attribution");
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_EQ(attributed[0].name, "af_level_achieved");
    // The level is written plainly in this name but padded in its parameter:
    // "af_level_achieved_30" carries "030". The general event comes before it.
    EXPECT_EQ(attributed[1].name, "af_level_achieved_30");
    EXPECT_EQ(attributed[1].parameters, (Params{{"af_level", "030"}, {"af_currency", "USD"}}));
    EXPECT_EQ(Logged("analytics").back().name, "complete_level_030");
}

TEST_F(Reporting, TheLevelOperationsSendTheCatalogueNamesAndKinds) {
    Make();
    analytics->LogLevelStart(7);
    // One failure gives two events, each with one of the numbers: level_fail carries the count 3
    // and fail_level_1000 the time 41.
    analytics->LogLevelFail(1000, 41, 3);
    analytics->LogLevelSkip(12, 9, 2);
    analytics->LogUnlock("unlock_skin_", 8);
    analytics->LogEarnCurrency("coin", 25, "level_win");
    analytics->LogSpendCurrency("coin", 300, "skin_1");
    // Empty name and value are not dropped: the event still carries one parameter with both texts
    // empty.
    analytics->LogCustomEvent("checkpoint_007", "", "");
    // Listed in the order of the calls, after the app_open that Make brings about. The explicit
    // std::int64_t selects the integer kind of value, so a number sent as text would not compare
    // equal.
    const std::pair<const char*, Params> expected[] = {
        {"app_open", {}},
        {"level_start", {{"level", "007"}}},
        {"level_fail", {{"level", "1000"}, {"failcount", std::int64_t{3}}}},
        {"fail_level_1000", {{"level", "1000"}, {"timeplayed", std::int64_t{41}}}},
        {"skip_012", {{"playtime", std::int64_t{9}}, {"attempts", std::int64_t{2}}}},
        {"unlock_skin_008", {}},
        {"earn_virtual_currency",
         {{"virtual_currency_name", "coin"}, {"value", std::int64_t{25}}, {"source", "level_win"}}},
        {"spend_virtual_currency",
         {{"virtual_currency_name", "coin"}, {"value", std::int64_t{300}}, {"item_name", "skin_1"}}},
        {"checkpoint_007", {{"", ""}}},
    };
    auto events = Logged("analytics");
    // Stops on a mismatch because the loop uses the index of `events` on `expected` as well.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_EQ(events[i].parameters, expected[i].second) << expected[i].first;
    }
}

// A long play logs events without end: memory keeps the latest, the event log every one.
TEST_F(Reporting, MemoryKeepsTheLatestEventsAndTheEventLogKeepsThemAll) {
    Make();
    // With app_open the loop brings analytics to its limit plus 41 events. The oldest 41 are
    // dropped, app_open and checkpoints 0 to 39, so checkpoint_40 is the first one kept.
    const std::size_t extra = 40;
    for (std::size_t i = 0; i < AnalyticsController::kKeptEvents + extra; ++i) {
        analytics->LogCustomEvent("checkpoint_" + std::to_string(i), "", "");
        attribution->LogEvent("af_" + std::to_string(i));
        attribution->LogAdRevenue({"max", "applovin", 0.001 * double(i), "USD", {}});
    }
    // app_open and the first `extra` checkpoints have gone from memory.
    ASSERT_EQ(analytics->events().size(), AnalyticsController::kKeptEvents);
    EXPECT_EQ(analytics->events().front().name, "checkpoint_" + std::to_string(extra));
    EXPECT_FALSE(analytics->Logged("app_open"));
    EXPECT_FALSE(analytics->Logged("checkpoint_" + std::to_string(extra - 1)));
    const std::string last = "checkpoint_" + std::to_string(AnalyticsController::kKeptEvents + extra - 1);
    ASSERT_NE(analytics->Last(last), nullptr);
    EXPECT_EQ(analytics->events().back().name, last);
    // The loop counts with the analytics limit while these checks use the attribution limit, so
    // they hold only as long as the two constants are equal. No app_open is counted here: the 40
    // oldest entries go and af_40 is the first kept.
    ASSERT_EQ(attribution->events().size(), AttributionController::kKept);
    EXPECT_EQ(attribution->events().front().name, "af_" + std::to_string(extra));
    EXPECT_FALSE(attribution->Logged("af_" + std::to_string(extra - 1)));
    ASSERT_EQ(attribution->revenueReports().size(), AttributionController::kKept);
    // The amount encodes the turn of the loop, so the oldest kept report is that of turn 40, with
    // 0.04.
    EXPECT_DOUBLE_EQ(attribution->revenueReports().front().revenue, 0.001 * double(extra));
    EXPECT_EQ(Logged("analytics").size(), AnalyticsController::kKeptEvents + extra + 1); // app_open too
    auto attributed = Logged("attribution");
    // Each turn also reports ad revenue to the same service, so the prefix picks out the records
    // made by LogEvent.
    EXPECT_EQ(std::count_if(attributed.begin(), attributed.end(),
                            [](const engine::EventRecord& r) { return r.name.rfind("af_", 0) == 0; }),
              std::ptrdiff_t(AttributionController::kKept + extra));
}

TEST_F(Reporting, ARemoteIntervalOfFortyFiveRulesFromTheFrameAfterTheFetch) {
    // Created before Make so that the lines logged while the controllers start are captured too.
    engine::LogCapture log;
    Make();
    Frames(2);
    EXPECT_TRUE(analytics->Logged("app_open"));
    ASSERT_EQ(remote->fetches, (std::vector<double>{0})); // always fetch
    EXPECT_EQ(mediation->TimeShowAds, 20);
    remote->Finish(Task::Completed, Result(Status::Success),
                   {{"inter_ads_interval", "45"}, {"collap_ads_levels", "5"}});
    // The fetch callback only sets fetchDone in this frame, so the interval is still 20. The next
    // frame finds the flag, applies 45 and 5, and clears it.
    Frames(1); // the fetch completes in this frame
    EXPECT_TRUE(analytics->fetchDone);
    EXPECT_EQ(mediation->TimeShowAds, 20);
    Frames(1);
    EXPECT_EQ(mediation->TimeShowAds, 45);
    EXPECT_EQ(network->CollapAdsLevels, 5);
    EXPECT_FALSE(analytics->fetchDone);
    // Both defaults are registered as text, and 30 differs from the 20 in force before the fetch,
    // so a test can tell which of the two is in use.
    EXPECT_EQ(remote->defaults,
              (std::map<std::string, std::string>{{"collap_ads_levels", "3"}, {"inter_ads_interval", "30"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Fetching data..."), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Fetch completed successfully!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Call fetch done"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Remote config"), 0);
}

TEST_F(Reporting, ServerValuesMissingOrUnreadableGiveTheRemoteDefaults) {
    engine::LogCapture log;
    Make();
    Frames(2);
    // Covers both cases at once: the interval is present but not a number, and the level count is
    // absent. Each falls back to its default, 30 and 3, but only the unreadable one logs an error,
    // hence the count of 1.
    remote->Finish(Task::Completed, Result(Status::Success), {{"inter_ads_interval", "soon"}});
    Frames(2);
    EXPECT_EQ(mediation->TimeShowAds, 30);
    EXPECT_EQ(network->CollapAdsLevels, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Remote config"), 1);
    EXPECT_TRUE(log.HasError("Remote config: \"inter_ads_interval\" = \"soon\" is not a whole number"));
}

TEST_F(Reporting, EachFetchEndingLogsItsLinesAndOnlySuccessAppliesValues) {
    const struct {
        Task task;
        RemoteConfigService::Info info;
        std::vector<std::string> lines;
    } cases[] = {
        {Task::Canceled, Result(Status::Failure), {"Fetch canceled."}},
        {Task::Faulted,
         Result(Status::Failure, Reason::Error),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {Task::Faulted, Result(Status::Failure, Reason::Invalid), {"Fetch encountered an error."}},
        {Task::Completed,
         Result(Status::Pending),
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {Task::Faulted, Result(Status::NoFetchYet), {"Fetch encountered an error."}},
    };
    // Every case gets its own root and service, and so starts again from an interval of 20 and an
    // empty list of fetches.
    for (const auto& c : cases) {
        Make();
        Frames(2);
        // Starts only after the fetch has begun: "Fetching data..." also begins with "Fetch" and
        // would otherwise be collected with the lines below.
        engine::LogCapture log;
        // The 45 is supplied in every case, even the failing ones, so values applied by mistake
        // would show up as 45 instead of 20.
        remote->Finish(c.task, c.info, {{"inter_ads_interval", "45"}});
        // Far more frames than delivery needs, which gives a retry the time to appear in
        // `fetches`.
        Frames(10);
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.text.rfind("Fetch", 0) == 0 || line.text.rfind("Latest", 0) == 0)
                lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(mediation->TimeShowAds, 20) << c.lines[0];
        EXPECT_EQ(remote->fetches.size(), 1u) << "no retry";
        // Removes this case's controllers before the next Make builds new ones. From here until
        // then `remote`, `mediation` and the other root pointers must not be used.
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(Reporting, AThrottledFetchSaysUntilWhenInTheDevicesDateFormat) {
    // The expected text is a local time in the device's format, so zone and locale are fixed to
    // give the same words on every machine. The tzset call makes the C library take up the changed
    // zone.
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("LC_ALL", "C", 1);
    Make();
    Frames(2);
    engine::LogCapture log;
    auto info = Result(Status::Failure, Reason::Throttled);
    info.throttledEndTime = std::chrono::system_clock::time_point(std::chrono::seconds(1798020902));
    remote->Finish(Task::Faulted, info);
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Fetch throttled until Wed Dec 23 10:15:02 2026"), 1);
    EXPECT_EQ(mediation->TimeShowAds, 20);
    // The environment belongs to the whole process, so both variables are cleared again and the
    // zone reread for the tests that follow.
    unsetenv("LC_ALL");
    unsetenv("TZ");
    tzset();
}

// A failed dependency check stops the opening event and the fetch, even after ten frames, but it
// does not block logging: a direct LogCustomEvent still reaches the event log.
TEST_F(Reporting, AnUnavailableServiceSaysWhyAndNeitherOpensNorFetches) {
    engine::LogCapture log;
    Make(engine::DependencyStatus::UnavailableMissing);
    Frames(10);
    EXPECT_EQ(analytics->dependencyStatus, engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.HasError("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(analytics->Logged("app_open"));
    EXPECT_TRUE(remote->fetches.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Fetching data..."), 0);
    analytics->LogCustomEvent("hint_level_003", "level", "003"); // other callers still log
    EXPECT_EQ(Logged("analytics").back().name, "hint_level_003");
}

TEST_F(Reporting, TheLocalRemoteConfigFromAFileArrivesOnTheMainThreadAfterItsFetch) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the service can read it.
    std::ofstream(fs::temp_directory_path() / ("remote-" + std::to_string(::getpid()) + ".json"))
        << R"({"inter_ads_interval": 45})";
    engine::AnalyticsServiceSettings::RemoteConfig settings;
    settings.url = (fs::temp_directory_path() / ("remote-" + std::to_string(::getpid()) + ".json")).string();
    auto local = std::make_unique<engine::LocalRemoteConfigService>(settings);
    // Kept because ownership moves into the controller below, while the test still has to wait on
    // the service's worker.
    engine::LocalRemoteConfigService* service = local.get();
    Make(engine::DependencyStatus::Available, std::move(local)); // its frame starts the fetch on the worker
    ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(10)));
    // The worker's result waits for the main thread's frames (delivery, then apply); how many
    // depends on whether the worker finished within the first frame.
    EXPECT_EQ(mediation->TimeShowAds, 20);
    int frames = 0;
    // The limit of five frames turns a value that never arrives into a failed check instead of an
    // endless loop.
    while (mediation->TimeShowAds != 45 && frames < 5) {
        Frames(1);
        ++frames;
        ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_EQ(mediation->TimeShowAds, 45);
    fs::remove(settings.url);
}
