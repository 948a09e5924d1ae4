/*
 * Checks how EventUploader groups queued lines into POST requests, and what it does when the
 * collector fails or the queue overflows. A local server answers each request as its handler
 * decides and keeps the requests for inspection. The long interval in the options leaves sending
 * to full batches and to Flush, so the tests control when requests happen. Update is called before
 * the captured log is checked for the messages about failure, recovery and dropped events.
 */
#include "engine/core/LogCapture.h"
#include "engine/services/EventUploader.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::EventUploader;
using Reply = LoopbackServer::Reply;

namespace {

// Splits a body into its events, so that a test can compare content and order without handling
// newlines.
std::vector<std::string> BodyLines(const LoopbackServer::Request& request) {
    std::vector<std::string> lines;
    std::istringstream in(request.body);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

EventUploader::Options Options(const LoopbackServer& server) {
    EventUploader::Options options;
    options.url = server.Url("/collect");
    // Small enough for five events to show both cases: two full batches and one that only Flush
    // sends.
    options.batchSize = 2;
    options.intervalSeconds = 3600; // only full batches and flushes go
    options.timeoutSeconds = 5;
    return options;
}

std::string Line(int i) {
    return "{\"event\":\"e" + std::to_string(i) + "\"}";
}

} // namespace

TEST(EventUploader, SendsBatchesOfNewlineDelimitedJson) {
    LoopbackServer server([](const LoopbackServer::Request&) { return Reply::Answer(204, ""); });
    EventUploader uploader(Options(server));
    for (int i = 0; i < 5; ++i)
        uploader.Enqueue(Line(i));
    ASSERT_TRUE(uploader.Flush());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u); // 2 + 2 + the flushed rest
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/collect");
    EXPECT_EQ(requests[0].headers["content-type"], "application/x-ndjson");
    EXPECT_EQ(BodyLines(requests[0]), (std::vector<std::string>{Line(0), Line(1)}));
    EXPECT_EQ(BodyLines(requests[2]), (std::vector<std::string>{Line(4)}));
    EXPECT_EQ(uploader.sent(), 5u);
}

TEST(EventUploader, AFailingCollectorKeepsTheEventsAndIsReportedOncePerOutage) {
    // The handler reads this while the test waits inside Flush, so it is shared between threads.
    // It is declared before the server because the handler holds a reference to it.
    std::atomic<int> status{500};
    LoopbackServer server([&](const LoopbackServer::Request&) { return Reply::Answer(status, ""); });
    engine::LogCapture log;
    EventUploader uploader(Options(server));
    uploader.Enqueue(Line(0));
    EXPECT_FALSE(uploader.Flush());
    uploader.Enqueue(Line(1));
    // The first event is still queued and this flush fails too, yet both failures belong to one
    // outage and may produce only one error.
    EXPECT_FALSE(uploader.Flush());
    uploader.Update();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("failed: HTTP 500"), std::string::npos);

    status = 200;
    EXPECT_TRUE(uploader.Flush());
    uploader.Update();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "works again"), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
    // The one accepted request holds both events, in order.
    EXPECT_EQ(BodyLines(server.requests().back()), (std::vector<std::string>{Line(0), Line(1)}));
    // Counts accepted events, so the failed attempts with the same lines add nothing.
    EXPECT_EQ(uploader.sent(), 2u);
}

TEST(EventUploader, PastItsQueueLimitTheOldestEventsAreDroppedFromTheUpload) {
    LoopbackServer server([](const LoopbackServer::Request&) { return Reply::Of(Reply::Kind::Close); });
    engine::LogCapture log;
    auto options = Options(server);
    options.batchSize = 100;
    // The limit matches the batch size, so everything that is left in the queue fits into one
    // request at the end.
    options.maxQueued = 100;
    EventUploader uploader(options);
    for (int i = 0; i < 130; ++i)
        uploader.Enqueue(Line(i));
    // 130 events against a limit of 100 push out the first 30, numbers 0 to 29. The 100 that
    // remain are 30 to 129.
    EXPECT_EQ(uploader.dropped(), 30u);
    uploader.Update();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the oldest are dropped"), 1);
    EXPECT_FALSE(uploader.Flush()); // the collector still closes on every batch
    // The server now accepts requests, so the next flush delivers what the failed one had to keep.
    server.SetHandler([](const LoopbackServer::Request&) { return Reply::Answer(200, ""); });
    EXPECT_TRUE(uploader.Flush());
    std::vector<std::string> last = BodyLines(server.requests().back());
    ASSERT_FALSE(last.empty());
    // The failed flush in between must neither lose nor reorder events, so the accepted request
    // still starts at 30 and ends at 129.
    EXPECT_EQ(last.front(), Line(30));
    EXPECT_EQ(last.back(), Line(129));
}
