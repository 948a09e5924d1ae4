#pragma once

#include "engine/services/AnalyticsServiceSettings.h"
#include "engine/services/RemoteConfigService.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The remote configuration service of our own. A fetch runs on a worker thread and reads the
// settings' address: an http(s) URL through HttpClient, any other text as a file path ("file://"
// may lead it). The answer is a JSON object of keys and values (text, numbers, true/false); an
// empty address fetches nothing and succeeds, so the defaults are what is read. A server that
// answers 429 throttles: fetches fail at once until its Retry-After (seconds) or the settings'
// throttleSeconds have passed. Anything else that is not such an object (an error status, a
// timeout, garbage) fails the fetch and leaves the values as they were; the reason is logged once
// from Update. Completions run from Update on the caller's thread.
class LocalRemoteConfigService : public RemoteConfigService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit LocalRemoteConfigService(AnalyticsServiceSettings::RemoteConfig settings, Clock clock = nullptr);
    // Cancels what is in flight and waits for the worker; completions not yet delivered are dropped.
    ~LocalRemoteConfigService() override;

    void SetDefaults(std::map<std::string, std::string> defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
    void FetchAndActivate(std::function<void(TaskStatus, bool activated)> done) override;
    Info info() const override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    void Update() override;
    // Waits (a few milliseconds) until the worker has ended what it was fetching.
    void Cancel() override;
    // Waits until no fetch is in flight or `timeout` has passed; true when none is. The
    // completions are then ready for Update.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    // What one fetch brought back.
    struct Result {
        TaskStatus task = TaskStatus::Completed;
        FailureReason reason = FailureReason::Invalid;
        std::map<std::string, std::string> values;
        std::chrono::system_clock::time_point throttledUntil{};
        std::string error;
    };
    using Done = std::function<void(TaskStatus, bool activated)>;
    // A fetch waiting for the worker; `round` tells whether a Cancel came after it was posted.
    struct Job {
        uint64_t round;
        bool activate;
        Done done;
    };

    void StartLocked(bool activate, Done done);
    Result Load();
    Result LoadFile(const std::string& path) const;
    Result Parse(const std::string& body, const std::string& source) const;
    void FinishLocked(const Job& job, Result result);
    void Run();
    bool FreshLocked(double seconds) const;
    std::chrono::system_clock::time_point Now() const;

    AnalyticsServiceSettings::RemoteConfig settings_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    Info info_;
    int inFlight_ = 0;
    std::deque<Job> jobs_;
    std::vector<std::function<void()>> completions_;
    std::vector<std::string> errors_;
    std::atomic<bool> cancel_{false};
    uint64_t cancelRound_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace engine
