/*
 * Sends named events to three places and brings remote settings into the game. Each logging method
 * builds an event and hands it to Send, which writes a log line, passes the event to the service
 * and keeps a copy. Start opens a chain of callbacks: dependency check, fetch, then a flag that
 * Update turns into applied values one frame later. Services are made on demand by Connect, so an
 * event may be logged before Start, and Update must run each frame for the services to advance.
 */
#include "game/analytics/AnalyticsController.h"

#include "engine/core/Log.h"
#include "engine/services/EventRecorder.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalRemoteConfigService.h"

#include "game/analytics/AnalyticsServices.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace game {

using engine::RemoteConfigService;

namespace {
// Ad unit identifiers are account data: the log shows only enough of them to tell them apart.
std::string LogText(const AnalyticsParameter& p) {
    std::string text = p.Text();
    // Only a value longer than four characters is cut: "unit/12345678" is logged as "...5678",
    // while "1234" stays whole. The service still gets the full value, since this text is used for
    // the log line alone.
    if (p.name == "ad_unit_name" && text.size() > 4) {
        return "..." + text.substr(text.size() - 4);
    }
    return text;
}

constexpr std::int64_t kMaxInterval = 86400; // seconds: a day
} // namespace

std::string AnalyticsController::LevelText(int level) {
    // Sixteen bytes hold the longest 32-bit int, eleven characters with its sign, and the
    // terminator, so the text is not cut short.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", level);
    return buffer;
}

std::string AnalyticsController::DeviceTime(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    // The reentrant form fills the caller's own struct instead of a static buffer shared with
    // other callers.
    localtime_r(&seconds, &tm);
    std::ostringstream out;
    try {
        // The empty name selects the locale set in the environment. If that throws, the stream
        // keeps the locale it had and the time is still written.
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An unknown locale in the environment: the classic format.
    }
    out << std::put_time(&tm, "%c");
    return out.str();
}

// A null argument leaves that service to be created by Connect, which fills in only what is
// absent.
void AnalyticsController::Use(std::unique_ptr<engine::AnalyticsService> analytics,
                              std::unique_ptr<engine::RemoteConfigService> remote) {
    analytics_ = std::move(analytics);
    remote_ = std::move(remote);
}

void AnalyticsController::Connect() {
    if (analytics_ && remote_) {
        return;
    }
    // The shared recorder and settings are fetched only when at least one service has to be built
    // here, so two injected services never touch them.
    if (!shared_)
        shared_ = AnalyticsServices::Shared();
    if (!analytics_) {
        analytics_ = std::make_unique<engine::LocalAnalyticsService>(shared_->recorder(),
                                                                     shared_->settings().analyticsEnabled);
    }
    if (!remote_) {
        remote_ = std::make_unique<engine::LocalRemoteConfigService>(shared_->settings().remoteConfig);
    }
}

void AnalyticsController::Start() {
    Connect();
    // The callback captures this controller, which owns the service and releases it in OnDestroy.
    analytics_->CheckAndFixDependencies([this](engine::DependencyStatus status) { OnDependencies(status); });
}

void AnalyticsController::Update() {
    // Applied before the services deliver, so values fetched in this frame apply in the next.
    if (fetchDone) {
        // Cleared before applying, so one successful fetch leads to one round of reader calls.
        fetchDone = false;
        ApplyRemoteValues();
    }
    if (analytics_)
        analytics_->Update();
    if (remote_)
        remote_->Update();
}

void AnalyticsController::OnDestroy() {
    // A fetch still running ends here, and says so.
    if (remote_) {
        // The update after the cancel lets the pending callback run while remote_ still exists;
        // OnFetchCompleted reads remote_->info() and would otherwise dereference null.
        remote_->Cancel();
        remote_->Update();
    }
    remote_.reset();
    analytics_.reset();
    shared_.reset();
    Singleton::OnDestroy();
}

// Any status but Available ends the start chain: no app-open event, no fetch, and the remote
// values stay at their defaults with no reader called. Send does not look at this status, so other
// events still go to the service.
void AnalyticsController::OnDependencies(engine::DependencyStatus status) {
    dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {0}",
                           engine::DependencyStatusName(status));
        return;
    }
    LogEvent(engine::AnalyticsService::kEventAppOpen, {});
    FetchDataAsync();
}

void AnalyticsController::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    remote_->Fetch(0, [this](RemoteConfigService::TaskStatus task) { OnFetchCompleted(task); });
}

void AnalyticsController::OnFetchCompleted(RemoteConfigService::TaskStatus task) {
    using Task = RemoteConfigService::TaskStatus;
    using Status = RemoteConfigService::FetchStatus;
    using Reason = RemoteConfigService::FailureReason;
    // The task's outcome chooses only this log line. What happens next depends on the service's
    // own record of its last fetch, read below.
    if (task == Task::Canceled) {
        engine::Log::Info("Fetch canceled.");
    } else if (task == Task::Faulted) {
        engine::Log::Info("Fetch encountered an error.");
    } else {
        engine::Log::Info("Fetch completed successfully!");
    }
    const RemoteConfigService::Info info = remote_->info();
    switch (info.lastFetchStatus) {
    case Status::Success:
        remote_->FetchAndActivate(nullptr);
        // Only this branch raises the flag; after the other outcomes the current values stay in
        // use.
        fetchDone = true;
        engine::Log::Info("Call fetch done");
        break;
    case Status::Failure:
        if (info.lastFetchFailureReason == Reason::Throttled) {
            engine::Log::Info("Fetch throttled until {0}", DeviceTime(info.throttledEndTime));
        } else if (info.lastFetchFailureReason == Reason::Error) {
            engine::Log::Info("Fetch failed for unknown reason");
        }
        break;
    case Status::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    case Status::NoFetchYet:
        break;
    }
}

// Accepts a whole number from 0 to max, both included, and otherwise reports the text and returns
// the fallback. With the interval's limit of 86400, "86400" is taken, while "86401", "-1" or text
// that is no number gives 30.
std::int64_t AnalyticsController::ReadWhole(const char* key, std::int64_t fallback, std::int64_t max) const {
    engine::RemoteConfigValue value = remote_->GetValue(key);
    std::optional<std::int64_t> whole = value.LongValue();
    if (!whole || *whole < 0 || *whole > max) {
        engine::Log::Error(
            "Remote config: \"{0}\" = \"{1}\" is not a whole number from 0 to {2}; {3} is used", key,
            value.text, max, fallback);
        return fallback;
    }
    return *whole;
}

void AnalyticsController::ApplyRemoteValues() {
    // Defaults are put in place before the two reads below, as text because the service takes its
    // values in that form.
    remote_->SetDefaults({{kInterAdsIntervalKey, std::to_string(kDefaultInterAdsInterval)},
                          {kCollapAdsLevelsKey, std::to_string(kDefaultCollapAdsLevels)}});
    InterAdsInterval = ReadWhole(kInterAdsIntervalKey, kDefaultInterAdsInterval, kMaxInterval);
    // The limit keeps the value within an int, although it is held in 64 bits.
    CollapAdsLevels = ReadWhole(kCollapAdsLevelsKey, kDefaultCollapAdsLevels, INT_MAX);
    // Set before the readers run, so a reader that asks remoteConfigApplied() gets true.
    applied_ = true;
    engine::Log::Info("Remote config applied: {0} = {1}, {2} = {3}", kInterAdsIntervalKey, InterAdsInterval,
                      kCollapAdsLevelsKey, CollapAdsLevels);
    for (const auto& reader : readers_)
        reader(*this);
}

// A reader that arrives late is called at once and is still stored, so a later round of applied
// values reaches it too. Readers are not removed, which is why they must not rely on their owner
// being alive.
void AnalyticsController::OnRemoteConfig(std::function<void(const AnalyticsController&)> reader) {
    if (applied_)
        reader(*this);
    readers_.push_back(std::move(reader));
}

void AnalyticsController::Send(LoggedEvent event) {
    std::string text = event.name;
    for (const auto& p : event.parameters) {
        text += " " + p.name + "=" + LogText(p);
    }
    engine::Log::Info("Analytics event: {0}", text);
    // Makes the services if Start has not run yet, so early events are not lost.
    Connect();
    analytics_->LogEvent(event.name, event.parameters);
    // Dropping the oldest first holds the list at 256: event 257 pushes out event 1. The move
    // comes last because the log and the service read the event before it.
    if (events_.size() == kKeptEvents) {
        events_.pop_front();
    }
    events_.push_back(std::move(event));
}

bool AnalyticsController::Logged(const std::string& name) const {
    return Last(name) != nullptr;
}

// Searches from the newest end. The returned pointer refers to an element of the deque and stays
// valid while later events are appended, until that element itself is dropped.
const AnalyticsController::LoggedEvent* AnalyticsController::Last(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->name == name)
            return &*it;
    }
    return nullptr;
}

void AnalyticsController::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Send({name, std::move(parameters)});
}

void AnalyticsController::LogLevelStart(int level) {
    Send({"level_start", {{"level", LevelText(level)}}});
}

void AnalyticsController::LogLevelSkip(int level, int playtime, int numAttempts) {
    // The level is part of the event's name, as in "skip_007", and not a parameter. The braces
    // widen the int to 64 bits, so the value is stored as the integer alternative.
    Send({"skip_" + LevelText(level),
          {{"playtime", std::int64_t{playtime}}, {"attempts", std::int64_t{numAttempts}}}});
}

void AnalyticsController::LogLevelComplete(int level, int playtime, int) {
    std::string l3 = LevelText(level);
    // One completion sends two events: a general one that carries the level as a parameter, and
    // one named after the level, such as "complete_level_012".
    Send({"level_complete", {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
    Send({"complete_level_" + l3, {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
    engine::Log::Info("Firebase Log Level Complete: level_{0}", l3);
}

void AnalyticsController::LogLevelFail(int level, int playtime, int numAttempts) {
    std::string l3 = LevelText(level);
    // The pair differs in content: the general event carries the number of attempts, the level's
    // own event the time played.
    Send({"level_fail", {{"level", l3}, {"failcount", std::int64_t{numAttempts}}}});
    Send({"fail_level_" + l3, {{"level", l3}, {"timeplayed", std::int64_t{playtime}}}});
}

void AnalyticsController::LogUnlock(const std::string& name, int level) {
    // Name and level are joined without a separator, so the caller includes one: "unlock_" and 5
    // give "unlock_005".
    Send({name + LevelText(level), {}});
}

void AnalyticsController::LogCustomEvent(const std::string& name, const std::string& param,
                                         const std::string& value) {
    Send({name, {{param, value}}});
}

void AnalyticsController::LogEarnCurrency(const std::string& currencyName, long value,
                                          const std::string& source) {
    Send({"earn_virtual_currency",
          {{"virtual_currency_name", currencyName}, {"value", std::int64_t{value}}, {"source", source}}});
}

void AnalyticsController::LogSpendCurrency(const std::string& currencyName, long value,
                                           const std::string& itemName) {
    Send(
        {"spend_virtual_currency",
         {{"virtual_currency_name", currencyName}, {"value", std::int64_t{value}}, {"item_name", itemName}}});
}

} // namespace game
