#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Sends event log lines to a collector in batches, on a worker thread: one POST of
// newline-delimited JSON (application/x-ndjson) per batch; any 2xx answer takes the batch. A batch
// goes when `batchSize` lines wait, or `intervalSeconds` after the first of them, or on Flush. A
// failed batch stays queued and is tried again after a delay that doubles from 5 s up to 5 min;
// past `maxQueued` waiting lines the oldest are dropped from the upload (the event log keeps
// them). Failures are logged once per outage, from Update on the main thread.
class EventUploader {
public:
    struct Options {
        std::string url;
        int batchSize = 50;
        double intervalSeconds = 30;
        double timeoutSeconds = 10;
        int maxQueued = 10000;
        double retrySeconds = 5; // first delay after a failure
    };

    explicit EventUploader(Options options);
    // Stops the worker after one last batch of what waits, unless the collector is failing.
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    void Enqueue(std::string line);
    // Sends what waits now, batch by batch, and waits for the answers: until every queued line was
    // taken (true) or a send failed (false). A failing collector is tried once more at once.
    bool Flush();
    // Main thread: writes what the worker has to report to the log.
    void Update();
    uint64_t sent() const;
    uint64_t dropped() const;

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    bool Due(Clock::time_point now) const;
    void Report(std::string line, bool error = true);

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    std::deque<std::string> queue_;
    Clock::time_point firstQueued_{};
    Clock::time_point retryAt_{};
    double retryDelay_ = 0;
    bool failing_ = false;
    bool stop_ = false;
    bool flushWanted_ = false; // send now, whatever the batch size, interval or retry delay
    uint64_t sendRound_ = 0;   // bumped after each send
    bool lastSendFailed_ = false;
    bool dropReported_ = false;
    uint64_t sent_ = 0;
    uint64_t dropped_ = 0;
    std::vector<std::pair<bool, std::string>> reports_; // error?, line
    std::thread worker_;
};

} // namespace engine
