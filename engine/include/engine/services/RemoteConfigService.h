#pragma once

#include "engine/services/RemoteConfigValue.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace engine {

// A remote configuration service as a game sees it: defaults, a fetch of the server's values, an
// activation that makes the fetched values the ones read, and the state of the last fetch. Main
// thread; fetches run elsewhere and their completions arrive from Update.
class RemoteConfigService {
public:
    // How an asynchronous call ended.
    enum class TaskStatus { Completed, Faulted, Canceled };
    enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
    // Invalid: no reason named (no failure, or a canceled fetch).
    enum class FailureReason { Invalid, Throttled, Error };
    struct Info {
        FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
        FailureReason lastFetchFailureReason = FailureReason::Invalid;
        std::chrono::system_clock::time_point throttledEndTime{}; // fetches fail at once before it
        std::chrono::system_clock::time_point fetchTime{};        // of the last successful fetch
        std::string failureMessage; // why the last fetch failed, fit for a log line
    };

    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
    // Fetches the server's values unless the last successful fetch is younger than
    // `cacheExpirationSeconds` (0: always fetch). `done` runs from a later Update.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) = 0;
    // Makes the fetched values active: at once when a fetch is fresher than the minimum fetch
    // interval, after a fetch otherwise. `done` (may be empty) runs from a later Update with
    // whether the active values changed.
    virtual void FetchAndActivate(std::function<void(TaskStatus, bool activated)> done) = 0;
    virtual Info info() const = 0;
    // The active value, else the default, else an empty Static value.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    // Delivers the completions that are ready.
    virtual void Update() = 0;
    // Ends every fetch in flight or waiting: their completions report Canceled.
    virtual void Cancel() = 0;
};

} // namespace engine
