/*
 * Fetches key and value settings from an HTTP address or a file on one worker thread, and answers
 * lookups with activated values first and defaults second. Fetch calls queue jobs under mutex_;
 * the worker loads them one at a time without the lock and stores the result under it. Fetched
 * values stay apart from active ones until a FetchAndActivate copies them over. Completions and
 * error lines gather in lists that Update empties, so callbacks run on the thread that calls
 * Update.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

#include "data/JsonSource.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

using nlohmann::json;
using SystemClock = std::chrono::system_clock;
// 1,048,576 bytes, the limit for an HTTP answer and for a file alike.
constexpr size_t kMaxConfigBytes = 1u << 20;

SystemClock::duration Seconds(double s) {
    return std::chrono::duration_cast<SystemClock::duration>(std::chrono::duration<double>(s));
}

// Retry-After in whole seconds; the HTTP-date form and anything else give `fallback`.
double RetryAfter(const std::map<std::string, std::string>& headers, double fallback) {
    auto it = headers.find("retry-after");
    if (it == headers.end())
        return fallback;
    long long seconds = 0;
    const std::string& text = it->second;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be a number: "120" gives 120, "120s" leaves ptr before the end and
    // "-5" is negative, so the last two give the fallback.
    if (ec != std::errc() || ptr != text.data() + text.size() || seconds < 0)
        return fallback;
    return static_cast<double>(seconds);
}

} // namespace

LocalRemoteConfigService::LocalRemoteConfigService(AnalyticsServiceSettings::RemoteConfig settings,
                                                   Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock is replaced here once.
    if (!clock_)
        clock_ = [] { return SystemClock::now(); };
}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    {
        // The flags change under the lock so that the worker cannot miss them between testing its
        // wait condition and going to sleep. Jobs still in the queue are dropped and their
        // callbacks do not run.
        std::lock_guard lock(mutex_);
        stop_ = true;
        ++cancelRound_;
        cancel_ = true;
    }
    wake_.notify_all();
    // The thread exists only after a first job. Destroying a std::thread that is still joinable
    // would end the program.
    if (worker_.joinable())
        worker_.join();
}

SystemClock::time_point LocalRemoteConfigService::Now() const {
    return clock_();
}

void LocalRemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

// The caller holds mutex_. With 60 seconds, a fetch 59 seconds old is fresh and one exactly 60
// seconds old is not. A failed fetch leaves fetchTime alone, so it does not renew freshness.
bool LocalRemoteConfigService::FreshLocked(double seconds) const {
    return hasFetched_ && Now() - info_.fetchTime < Seconds(seconds);
}

void LocalRemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) {
    Done finish = [done = std::move(done)](TaskStatus status, bool) {
        if (done)
            done(status);
    };
    std::lock_guard lock(mutex_);
    // An expiration of zero or less forces a load. A fresh result is still answered through
    // completions_, so `done` does not run inside this call.
    if (cacheExpirationSeconds > 0 && FreshLocked(cacheExpirationSeconds)) {
        completions_.push_back([finish] { finish(TaskStatus::Completed, false); });
        return;
    }
    StartLocked(false, std::move(finish));
}

void LocalRemoteConfigService::FetchAndActivate(std::function<void(TaskStatus, bool)> done) {
    std::lock_guard lock(mutex_);
    if (FreshLocked(settings_.minimumFetchIntervalSeconds)) {
        // Activated now, so values read from here on are the fetched ones.
        bool changed = active_ != fetched_;
        // The comparison has to come before this copy; afterwards both maps are equal and
        // `changed` would be false.
        active_ = fetched_;
        completions_.push_back([done = std::move(done), changed] {
            if (done)
                done(TaskStatus::Completed, changed);
        });
        return;
    }
    StartLocked(true, std::move(done));
}

// The caller holds mutex_. Either the job is queued for the worker or a Faulted answer is queued
// for Update, so `done` gets no direct call from here.
void LocalRemoteConfigService::StartLocked(bool activate, Done done) {
    if (Now() < info_.throttledEndTime) {
        // A throttling server is not asked again before its time.
        info_.lastFetchStatus = inFlight_ > 0 ? FetchStatus::Pending : FetchStatus::Failure;
        info_.lastFetchFailureReason = FailureReason::Throttled;
        info_.failureMessage = "fetches are throttled";
        completions_.push_back([done = std::move(done)] {
            if (done)
                done(TaskStatus::Faulted, false);
        });
        return;
    }
    // Counts queued and running jobs together. FinishLocked takes one off for each job, and Cancel
    // and WaitIdle wait for zero.
    ++inFlight_;
    info_.lastFetchStatus = FetchStatus::Pending;
    // The job keeps the round it was queued in. After Cancel raises the round from 3 to 4, a job
    // stamped 3 counts as canceled, while a later fetch is stamped 4 and runs.
    jobs_.push_back({cancelRound_, activate, std::move(done)});
    if (!worker_.joinable())
        worker_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

void LocalRemoteConfigService::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        bool canceled = job.round < cancelRound_;
        // An earlier Cancel leaves cancel_ set, which would also stop this newer job's request.
        // Test and reset share one hold of the lock, so a Cancel cannot slip in between and be
        // lost.
        if (!canceled)
            cancel_ = false;
        // Loading happens without the lock, so lookups and Update do not wait for the network or
        // the disk.
        lock.unlock();
        Result result = canceled ? Result{TaskStatus::Canceled} : Load();
        lock.lock();
        // Tested again because Cancel may have come during the load; then even a successful answer
        // is discarded.
        if (job.round < cancelRound_)
            result.task = TaskStatus::Canceled;
        FinishLocked(job, std::move(result));
    }
}

void LocalRemoteConfigService::FinishLocked(const Job& job, Result result) {
    --inFlight_;
    bool changed = false;
    switch (result.task) {
    case TaskStatus::Completed:
        // The whole set is replaced, so a key absent from the new answer is gone from the fetched
        // values too.
        fetched_ = std::move(result.values);
        hasFetched_ = true;
        info_.fetchTime = Now();
        info_.lastFetchStatus = FetchStatus::Success;
        // Invalid stands for "no failure reason" here, and for a canceled fetch as well.
        info_.lastFetchFailureReason = FailureReason::Invalid;
        info_.failureMessage.clear();
        if (job.activate) {
            changed = active_ != fetched_;
            active_ = fetched_;
        }
        break;
    case TaskStatus::Faulted:
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = result.reason;
        info_.failureMessage = result.error;
        // Throttling sets the time that StartLocked checks and adds no line to the log; other
        // failures are logged by the next Update.
        if (result.reason == FailureReason::Throttled) {
            info_.throttledEndTime = result.throttledUntil;
        } else {
            errors_.push_back(result.error);
        }
        break;
    case TaskStatus::Canceled:
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = FailureReason::Invalid;
        info_.failureMessage = "canceled";
        break;
    }
    // Jobs still waiting outweigh the outcome of this one, so the status reads Pending until the
    // last has finished.
    if (inFlight_ > 0)
        info_.lastFetchStatus = FetchStatus::Pending;
    // The callback is only queued: this runs on the worker with mutex_ held, and a callback that
    // used the service would block on that lock.
    completions_.push_back([done = job.done, task = result.task, changed] {
        if (done)
            done(task, changed);
    });
    idle_.notify_all();
}

LocalRemoteConfigService::Result LocalRemoteConfigService::Load() {
    const std::string& url = settings_.url;
    if (url.empty()) {
        return {}; // nothing configured remotely: a success with no values
    }
    if (!HttpClient::IsHttpUrl(url)) {
        return LoadFile(url.rfind("file://", 0) == 0 ? url.substr(7) : url);
    }
    HttpClient::Request request;
    request.url = url;
    request.timeoutSeconds = settings_.timeoutSeconds;
    request.maxBodyBytes = kMaxConfigBytes;
    HttpClient::Response response = HttpClient::Send(request, &cancel_);
    const std::string source = "Remote config fetch from " + HttpClient::Redact(url);
    Result result{TaskStatus::Faulted, FailureReason::Error};
    // Tested before the error and the status, so a cancel is not reported as a failed fetch.
    if (response.canceled) {
        return Result{TaskStatus::Canceled};
    }
    if (!response.error.empty()) {
        result.error = source + " failed: " + response.error;
    } else if (response.status == 429) {
        result.reason = FailureReason::Throttled;
        // With a Retry-After of 120, StartLocked refuses fetches for the next 120 seconds; without
        // a usable header, throttleSeconds applies.
        result.throttledUntil = Now() + Seconds(RetryAfter(response.headers, settings_.throttleSeconds));
        result.error = source + ": the server throttles fetches (HTTP 429)";
    } else if (response.status != 200) {
        result.error = source + " failed: HTTP " + std::to_string(response.status);
    } else {
        return Parse(response.body, source);
    }
    return result;
}

LocalRemoteConfigService::Result LocalRemoteConfigService::LoadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    Result result{TaskStatus::Faulted, FailureReason::Error};
    const std::string source = "Remote config file " + path;
    if (!in) {
        result.error = source + ": cannot read: " + std::strerror(errno);
        return result;
    }
    std::string body;
    char buffer[4096];
    // The last, short block makes read fail, yet gcount still tells how many bytes came. A file of
    // 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        body.append(buffer, static_cast<size_t>(in.gcount()));
        if (body.size() > kMaxConfigBytes) {
            result.error = source + ": longer than " + std::to_string(kMaxConfigBytes) + " bytes";
            return result;
        }
    }
    return Parse(body, source);
}

LocalRemoteConfigService::Result LocalRemoteConfigService::Parse(const std::string& body,
                                                                 const std::string& source) const {
    Result result{TaskStatus::Faulted, FailureReason::Error};
    // The last argument turns parse exceptions off, and bad text gives a discarded value. An
    // exception leaving the worker thread would end the program.
    json document = json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        result.error = JsonSource{source}.Describe("", "the answer is not a JSON object of keys and values");
        return result;
    }
    // One null, array or object among the values fails the whole answer: the task stays Faulted,
    // and FinishLocked then keeps the earlier fetched values.
    for (const auto& [key, value] : document.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_boolean()) {
            text = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            text = value.dump();
        } else {
            // Only the type: what a server answers stays out of the log.
            result.error = JsonSource{source}.Describe(key, "expected text, a number or true/false, found " +
                                                                std::string(value.type_name()));
            return result;
        }
        result.values[key] = std::move(text);
    }
    result.task = TaskStatus::Completed;
    result.reason = FailureReason::Invalid;
    return result;
}

RemoteConfigService::Info LocalRemoteConfigService::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

RemoteConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A fetched key hides its default even when the fetched text is empty.
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, RemoteConfigValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, RemoteConfigValue::Source::Default};
    return {};
}

void LocalRemoteConfigService::Update() {
    std::vector<std::function<void()>> completions;
    std::vector<std::string> errors;
    {
        // Both lists are taken under the lock and used after it is released, because a callback
        // may call Fetch or GetValue, which lock mutex_ themselves.
        std::lock_guard lock(mutex_);
        completions.swap(completions_);
        errors.swap(errors_);
    }
    for (const auto& line : errors)
        Log::Error("{0}", line);
    for (auto& completion : completions)
        completion();
}

// Blocks until the worker has finished the jobs in flight. A file being read is not interrupted,
// but its result is thrown away. The callbacks come with Canceled from the next Update.
void LocalRemoteConfigService::Cancel() {
    std::unique_lock lock(mutex_);
    ++cancelRound_;
    cancel_ = true;
    idle_.wait(lock, [&] { return inFlight_ == 0; });
}

// Returns false when the time runs out first. True means the loads have ended, while their
// callbacks still wait for Update.
bool LocalRemoteConfigService::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return inFlight_ == 0; });
}

} // namespace engine
