/*
 * Runs the remote config service against a loopback HTTP server, local files and an empty address,
 * and checks what a fetch reports, which values become readable and what is logged. A fetch goes
 * on in the background: WaitIdle blocks until it has finished, and the Update after it delivers
 * the completion, so the helpers call them in that order. Fetched values stay out of sight until
 * they are activated. The service reads its time from the fixture, which lets the throttling tests
 * jump ahead without waiting. The last two tests need no server and check value parsing and
 * address handling.
 */
#include "engine/core/LogCapture.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LocalRemoteConfigService.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <unistd.h>

using engine::LocalRemoteConfigService;
using engine::RemoteConfigService;
using Reply = LoopbackServer::Reply;
using Task = RemoteConfigService::TaskStatus;
using Status = RemoteConfigService::FetchStatus;
using Reason = RemoteConfigService::FailureReason;
using namespace std::chrono;

namespace {

constexpr milliseconds kPatience{10000}; // a fetch that takes longer than this is a failure

// A service on the loopback server (or `url`) with a fixed clock.
class RemoteConfig : public ::testing::Test {
protected:
    // The service's clock reads the fixture's `now` through the captured `this`, so a test moves
    // time by changing `now` after the service exists, and the service must not outlive the
    // fixture.
    std::unique_ptr<LocalRemoteConfigService> Make(const std::string& url, float timeout = 5) {
        engine::AnalyticsServiceSettings::RemoteConfig settings;
        settings.url = url;
        settings.timeoutSeconds = timeout;
        return std::make_unique<LocalRemoteConfigService>(settings, [this] { return now; });
    }
    // One fetch through to its completion.
    Task FetchNow(LocalRemoteConfigService& service) {
        // Empty until the callback runs, which tells a completion that did not come from a real
        // status. The final value_or keeps that case a plain test failure instead of a read of an
        // empty optional.
        std::optional<Task> result;
        service.Fetch(0, [&](Task t) { result = t; });
        EXPECT_TRUE(service.WaitIdle(kPatience));
        service.Update();
        EXPECT_TRUE(result.has_value());
        return result.value_or(Task::Canceled);
    }
    // Ignores the status and the flag it is given, because the failure cases call it after a
    // failed fetch too. What counts here is that the completion arrives.
    void Activate(LocalRemoteConfigService& service) {
        bool done = false;
        service.FetchAndActivate([&](Task, bool) { done = true; });
        service.WaitIdle(kPatience);
        service.Update();
        EXPECT_TRUE(done);
    }
    // Stands still unless a test adds to it, so throttle end times can be compared exactly.
    system_clock::time_point now = system_clock::time_point(seconds(1798020902));
    // The default reply mixes a number, a number written as text and a boolean, so one fetch
    // covers three JSON types. Tests that need another reply call SetHandler before they fetch.
    LoopbackServer server{[](const LoopbackServer::Request&) {
        return Reply::Answer(200, R"({"inter_ads_interval": 45, "collap_ads_levels": "4", "flag": true})");
    }};
};

} // namespace

TEST_F(RemoteConfig, AnAnsweringServerGivesItsValuesOnceActivated) {
    auto service = Make(server.Url("/config?key=secret"));
    // `other` is not in the server's reply, so it must still read as a default after activation,
    // while `missing` is in neither place and must report the static source.
    service->SetDefaults({{"inter_ads_interval", "30"}, {"other", "7"}});
    EXPECT_EQ(FetchNow(*service), Task::Completed);
    EXPECT_EQ(service->info().lastFetchStatus, Status::Success);
    EXPECT_EQ(service->GetValue("inter_ads_interval").LongValue(), 30); // fetched, not yet active
    Activate(*service);
    EXPECT_EQ(service->GetValue("inter_ads_interval").LongValue(), 45);
    EXPECT_EQ(service->GetValue("inter_ads_interval").source, engine::RemoteConfigValue::Source::Remote);
    EXPECT_EQ(service->GetValue("collap_ads_levels").LongValue(), 4);
    EXPECT_EQ(service->GetValue("flag").BoolValue(), true);
    EXPECT_EQ(service->GetValue("other").source, engine::RemoteConfigValue::Source::Default);
    EXPECT_EQ(service->GetValue("missing").source, engine::RemoteConfigValue::Source::Static);
    ASSERT_EQ(server.requests().size(), 1u); // the fresh fetch was activated without a second one
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/config?key=secret");
}

// Each case first makes 45 the active value, then breaks the server and requires 45 to survive
// both the failed fetch and a further activation.
TEST_F(RemoteConfig, FailingSlowAndMalformedServersLeaveTheValuesAndLogOneLine) {
    const struct {
        const char* what;
        Reply reply;
        const char* logged;
    } cases[] = {
        {"server error", Reply::Answer(500, "oops"), "failed: HTTP 500"},
        {"not JSON", Reply::Answer(200, "<html>maintenance</html>"), "not a JSON object"},
        {"a JSON array", Reply::Answer(200, "[45]"), "not a JSON object"},
        {"a nested value", Reply::Answer(200, R"({"inter_ads_interval": {"value": 45}})"),
         "field 'inter_ads_interval': expected text, a number or true/false, found object"},
        {"no HTTP at all", Reply::Of(Reply::Kind::Garbage), "failed:"},
        {"a silent close", Reply::Of(Reply::Kind::Close), "failed:"},
        {"a stall past the timeout", Reply::Of(Reply::Kind::Stall), "failed:"},
    };
    for (const auto& c : cases) {
        // The 0.3 second timeout bounds the stalled reply, which would otherwise hold the fetch
        // for the 5 seconds that Make uses by default.
        auto service = Make(server.Url("/config?token=hidden"), 0.3f);
        // The previous case left its failing reply installed, so the working one has to be put
        // back before the value can be fetched.
        server.SetHandler([](const LoopbackServer::Request&) {
            return Reply::Answer(200, R"({"inter_ads_interval": 45})");
        });
        FetchNow(*service);
        Activate(*service);
        server.SetHandler([&](const LoopbackServer::Request&) { return c.reply; });
        // Capturing starts after the successful setup, so the single expected error has to come
        // from the failed fetch or the activation that follows it.
        engine::LogCapture log;
        EXPECT_EQ(FetchNow(*service), Task::Faulted) << c.what;
        EXPECT_EQ(service->info().lastFetchStatus, Status::Failure) << c.what;
        EXPECT_EQ(service->info().lastFetchFailureReason, Reason::Error) << c.what;
        Activate(*service);
        EXPECT_EQ(service->GetValue("inter_ads_interval").LongValue(), 45) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.logged), std::string::npos) << c.what << ": " << log.Errors()[0];
        EXPECT_EQ(log.Errors()[0].find("hidden"), std::string::npos) << "the query is not logged";
    }
}

// With a Retry-After of 120, a fetch at 119 seconds fails as throttled while the server's request
// count stays at 1, so it was refused without asking. At 119 + 1 = 120 seconds, exactly the
// throttle end time, the server is asked again and the count becomes 2.
TEST_F(RemoteConfig, AThrottlingServerIsLeftAloneUntilItsRetryAfterHasPassed) {
    server.SetHandler([](const LoopbackServer::Request&) {
        return Reply::Answer(429, "", {{"Retry-After", "120"}});
    });
    auto service = Make(server.Url("/config"));
    EXPECT_EQ(FetchNow(*service), Task::Faulted);
    RemoteConfigService::Info info = service->info();
    EXPECT_EQ(info.lastFetchStatus, Status::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, Reason::Throttled);
    EXPECT_EQ(info.throttledEndTime, now + seconds(120));

    now += seconds(119);
    EXPECT_EQ(FetchNow(*service), Task::Faulted);
    EXPECT_EQ(service->info().lastFetchFailureReason, Reason::Throttled);
    EXPECT_EQ(server.requests().size(), 1u);

    now += seconds(1);
    server.SetHandler([](const LoopbackServer::Request&) { return Reply::Answer(200, "{}"); });
    EXPECT_EQ(FetchNow(*service), Task::Completed);
    EXPECT_EQ(server.requests().size(), 2u);
}

// Make sets just the address and the timeout, so the 60 seconds are the throttle time that the
// settings hold by default.
TEST_F(RemoteConfig, WithoutRetryAfterTheSettingsThrottleTimeHolds) {
    server.SetHandler([](const LoopbackServer::Request&) { return Reply::Answer(429, ""); });
    auto service = Make(server.Url("/config"));
    FetchNow(*service);
    EXPECT_EQ(service->info().throttledEndTime, now + seconds(60));
}

// The timeout is 600 seconds, so a completion within the 2 second bound can only be the work of
// Cancel.
TEST_F(RemoteConfig, ACancelEndsAStalledFetchAtOnce) {
    server.SetHandler([](const LoopbackServer::Request&) { return Reply::Of(Reply::Kind::Stall); });
    auto service = Make(server.Url("/config"), 600);
    std::optional<Task> result;
    service->Fetch(0, [&](Task t) { result = t; });
    service->Update();
    EXPECT_FALSE(result); // the frame goes on while the server says nothing
    EXPECT_EQ(service->info().lastFetchStatus, Status::Pending);
    // Measures real time with the steady clock, as the fixture's `now` does not move by itself.
    auto start = steady_clock::now();
    service->Cancel();
    // No WaitIdle comes before this Update: the canceled completion has to be ready as soon as
    // Cancel returns.
    service->Update();
    EXPECT_LT(steady_clock::now() - start, seconds(2));
    EXPECT_EQ(result, Task::Canceled);
    EXPECT_EQ(service->info().lastFetchFailureReason, Reason::Invalid);
}

// Starts two fetches in a row. The first is answered and the second stalls, so the first
// completion is delivered while the second is under way, and it must see Completed as its own
// result but Pending as the service's state.
TEST_F(RemoteConfig, ACompletionWhileAnotherFetchRunsSeesItPending) {
    std::promise<void> secondAsked;
    int asked = 0;
    server.SetHandler([&](const LoopbackServer::Request&) {
        if (++asked == 1)
            return Reply::Answer(200, "{}");
        // A promise can be set once, so this handler is built for exactly two requests; a third
        // would throw here.
        secondAsked.set_value();
        return Reply::Of(Reply::Kind::Stall);
    });
    auto service = Make(server.Url("/config"), 600);
    std::vector<std::pair<Task, Status>> seen;
    for (int i = 0; i < 2; ++i) {
        service->Fetch(0, [&](Task t) { seen.emplace_back(t, service->info().lastFetchStatus); });
    }
    // WaitIdle is no use here, since the stalled fetch keeps the service busy. The arrival of the
    // second request is the signal that the first completion is waiting for an Update.
    ASSERT_EQ(secondAsked.get_future().wait_for(kPatience), std::future_status::ready);
    service->Update();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(Task::Completed, Status::Pending));
    service->Cancel();
}

TEST_F(RemoteConfig, AFilePathOrAnEmptyAddressNeedsNoServer) {
    // The process id in the folder name keeps test runs that go on at the same time apart.
    auto dir = std::filesystem::temp_directory_path() / ("remote-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a service reads it.
    std::ofstream(dir / "config.json") << R"({"inter_ads_interval": 45.0})";
    for (std::string url : {(dir / "config.json").string(), "file://" + (dir / "config.json").string()}) {
        auto service = Make(url);
        EXPECT_EQ(FetchNow(*service), Task::Completed) << url;
        Activate(*service);
        EXPECT_EQ(service->GetValue("inter_ads_interval").LongValue(), 45) << url;
    }
    engine::LogCapture log;
    auto missing = Make((dir / "none.json").string());
    EXPECT_EQ(FetchNow(*missing), Task::Faulted);
    EXPECT_TRUE(log.HasError("none.json: cannot read"));
    std::filesystem::remove_all(dir);

    // An empty address completes like a fetch that brought no values, so the default of 30 is
    // still what is read after activation.
    auto empty = Make("");
    EXPECT_EQ(FetchNow(*empty), Task::Completed);
    empty->SetDefaults({{"inter_ads_interval", "30"}});
    Activate(*empty);
    EXPECT_EQ(empty->GetValue("inter_ads_interval").LongValue(), 30);
}

// A whole number may be written as 45.0, but 45.5 has a fraction, 1e30 is beyond a 64-bit integer
// and 45s has trailing text. Those are turned down rather than rounded or cut to 45.
TEST(RemoteConfigValue, TypedReads) {
    using V = engine::RemoteConfigValue;
    EXPECT_EQ(V{"45"}.LongValue(), 45);
    EXPECT_EQ(V{"-3"}.LongValue(), -3);
    EXPECT_EQ(V{"45.0"}.LongValue(), 45);
    EXPECT_FALSE(V{"45.5"}.LongValue());
    EXPECT_FALSE(V{"1e30"}.LongValue());
    EXPECT_FALSE(V{"45s"}.LongValue());
    EXPECT_FALSE(V{""}.LongValue());
    EXPECT_EQ(V{"0.25"}.DoubleValue(), 0.25);
    EXPECT_EQ(V{"TRUE"}.BoolValue(), true);
    EXPECT_EQ(V{"0"}.BoolValue(), false);
    EXPECT_FALSE(V{"yes"}.BoolValue());
}

// Send reports a refused scheme through a non-empty error text. Redact drops the user and
// password, the query and the fragment, and keeps the scheme, host, port and path.
TEST(HttpClient, OnlyHttpAddressesAreFetchedAndLogLinesHideCredentials) {
    EXPECT_NE(engine::HttpClient::Send({"GET", "file:///etc/passwd"}).error, "");
    EXPECT_NE(engine::HttpClient::Send({"GET", "gopher://127.0.0.1/"}).error, "");
    const std::pair<const char*, const char*> cases[] = {
        {"https://cfg.example.com/v1/config?key=abc#x", "https://cfg.example.com/v1/config"},
        {"http://user:pw@127.0.0.1:8080/p?q", "http://127.0.0.1:8080/p"},
        {"http://127.0.0.1/", "http://127.0.0.1/"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(engine::HttpClient::Redact(url), shown);
}
