/*
 * Checks the path from the two local services through a shared EventRecorder into the event log,
 * and from the recorder to an uploader. The fixture builds a recorder on a temporary folder with a
 * fixed clock and no uploader, and the tests read events.jsonl back to see what was recorded. They
 * cover the service names and identities on each record, the delayed dependency answer, and the
 * call that has to come before ad revenue is accepted. The last test builds its own recorder with
 * an uploader and compares the request body with the log file.
 */
#include "engine/core/LogCapture.h"
#include "engine/services/EventLog.h"
#include "engine/services/EventRecord.h"
#include "engine/services/EventRecorder.h"
#include "engine/services/EventUploader.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::EventRecord;

namespace {

class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id is in the name, so the tests of this program share one folder in
        // turn. It is emptied before and after each test, so that no test reads another's events.
        dir = fs::temp_directory_path() / ("recorder-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The null uploader means that events go only to the log file. "install-1" is the user
        // that every record must carry.
        recorder = std::make_shared<engine::EventRecorder>(
            std::make_shared<engine::EventLog>(dir, engine::EventLog::Options{}), nullptr, "install-1");
        // A fixed time makes the formatted timestamp predictable: it is 2026-12-23T10:15:02.123Z.
        recorder->SetClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798020902123)); });
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads the whole file from the start while the recorder still has it in use, so it depends on
    // each event being written out when the logging call returns. A line that does not parse fails
    // the test but is left out of the result; EXPECT is used because ASSERT cannot return from a
    // function with a result.
    std::vector<EventRecord> Logged() const {
        std::vector<EventRecord> records;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            std::string error;
            auto record = EventRecord::FromJson(line, error);
            EXPECT_TRUE(record) << error;
            if (record)
                records.push_back(*record);
        }
        return records;
    }
    fs::path dir;
    std::shared_ptr<engine::EventRecorder> recorder;
};

} // namespace

TEST_F(Recorder, BothServicesWriteTheirEventsIntoOneLogWithTheirNames) {
    // Both services hold the same recorder, so their events land in one file in the order of the
    // calls and share its user and session.
    engine::LocalAnalyticsService analytics(recorder, true);
    engine::LocalAttributionService attribution(recorder, true);
    analytics.LogEvent("level_complete", {{"level", "005"}, {"timeplayed", std::int64_t{12}}});
    attribution.SendEvent("af_level_achieved", {{"af_level", "005"}, {"af_currency", "USD"}});
    auto records = Logged();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].service, "analytics");
    EXPECT_EQ(records[0].name, "level_complete");
    EXPECT_EQ(records[0].parameters[1].value, engine::EventParameter::Value{std::int64_t{12}});
    EXPECT_EQ(records[1].service, "attribution");
    EXPECT_EQ(records[1].parameters,
              (std::vector<engine::EventParameter>{{"af_level", "005"}, {"af_currency", "USD"}}));
    for (const auto& r : records) {
        EXPECT_EQ(r.user, "install-1");
        EXPECT_EQ(r.session, recorder->session());
        EXPECT_EQ(EventRecord::FormatTime(r.time), "2026-12-23T10:15:02.123Z");
    }
    EXPECT_EQ(recorder->session().size(), 32u);
    // Two identifiers made one after the other must differ, even though they come from the same
    // process at almost the same moment.
    EXPECT_NE(engine::EventRecorder::NewId(), engine::EventRecorder::NewId());
}

TEST_F(Recorder, TheDependencyCheckAnswersFromALaterUpdate) {
    for (bool enabled : {true, false}) {
        engine::LocalAnalyticsService analytics(recorder, enabled);
        std::optional<engine::DependencyStatus> status;
        // The callback stores its answer in a local variable, which must still exist when Update
        // runs it. The empty status right after the call shows that nothing is answered from
        // within it, so callers can finish their own setup first.
        analytics.CheckAndFixDependencies([&](engine::DependencyStatus s) { status = s; });
        EXPECT_FALSE(status);
        analytics.Update();
        EXPECT_EQ(status, enabled ? engine::DependencyStatus::Available
                                  : engine::DependencyStatus::UnavailableDisabled);
    }
    // Uses a new service that is off from the start. The services in the loop logged no events, so
    // an empty log here is down to this one call.
    engine::LocalAnalyticsService off(recorder, false);
    off.LogEvent("level_start", {{"level", "001"}});
    EXPECT_TRUE(Logged().empty()); // switched off, it collects nothing
}

TEST_F(Recorder, AdRevenueNeedsItsModuleAndKeepsEveryValue) {
    engine::LocalAttributionService attribution(recorder, true);
    // The last member holds extra name and value pairs, which are to follow the fixed parameters
    // in the record.
    engine::AttributionService::AdRevenue revenue{
        "AppLovin", "ApplovinMax", "USD", 0.0125, {{"ad_format", "REWARDED"}, {"placement", "SkipLevel"}}};
    engine::LogCapture log;
    // Both calls come before StartAdRevenue. They must record nothing, and the repeated mistake
    // must produce one error, not one per call.
    attribution.LogAdRevenue(revenue);
    attribution.LogAdRevenue(revenue);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Logged().empty());
    attribution.StartAdRevenue();
    attribution.LogAdRevenue(revenue);
    auto records = Logged();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "ad_revenue");
    // The order is part of the check: both networks, the amount as a double, the currency, then
    // the extra pairs as the caller listed them.
    EXPECT_EQ(records[0].parameters,
              (std::vector<engine::EventParameter>{{"monetization_network", "AppLovin"},
                                                   {"mediation_network", "ApplovinMax"},
                                                   {"revenue", 0.0125},
                                                   {"revenue_currency", "USD"},
                                                   {"ad_format", "REWARDED"},
                                                   {"placement", "SkipLevel"}}));
}

TEST_F(Recorder, WithACollectorTheSameLinesAreUploaded) {
    // Declared before the uploader and the recorder, so it is destroyed after them and can still
    // answer while they shut down.
    LoopbackServer server(
        [](const LoopbackServer::Request&) { return LoopbackServer::Reply::Answer(200, ""); });
    auto uploader = std::make_shared<engine::EventUploader>(
        engine::EventUploader::Options{server.Url("/c"), 10, 3600, 5, 100});
    // Logs to the same folder as the fixture's recorder. That one records nothing in this test, so
    // the file holds only the two events below.
    engine::EventRecorder both(std::make_shared<engine::EventLog>(dir, engine::EventLog::Options{}), uploader,
                               "u");
    both.Record("analytics", "app_open", {});
    both.Record("analytics", "checkpoint_001", {{"", ""}});
    // Flush reports whether the queued events were delivered, so the request can be examined right
    // after it.
    ASSERT_TRUE(uploader->Flush());
    std::ifstream in(dir / "events.jsonl");
    std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(server.requests().size(), 1u);
    // Compared byte for byte, which includes the newline that ends each line and the parameter
    // with an empty name.
    EXPECT_EQ(server.requests()[0].body, logged);
}
