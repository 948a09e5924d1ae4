#pragma once

#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"

#include "game/analytics/AnalyticsParameter.h"
#include "game/core/Singleton.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AnalyticsServices;

// The game's analytics events and its remote configuration. Events go to the analytics service
// (the event log in the data folder, docs/analytics.md), to the log (ad unit ids shortened) and
// to memory for whoever reads them (tests). On start the service's dependency check runs; when it
// reports the service available, the app-open event is logged and the remote configuration is
// fetched once. The frame after the first successful fetch the remote values are applied: kept
// here and handed to every reader (the ad controllers), on the main thread.
class AnalyticsController : public Singleton<AnalyticsController> {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    // The remote keys and their defaults.
    static constexpr const char* kInterAdsIntervalKey = "inter_ads_interval";
    static constexpr const char* kCollapAdsLevelsKey = "collap_ads_levels";
    static constexpr std::int64_t kDefaultInterAdsInterval = 30;
    static constexpr std::int64_t kDefaultCollapAdsLevels = 3;

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    // A fetch succeeded and its values are to be applied in the next frame.
    bool fetchDone = false;
    // The remote values once applied (the defaults until then).
    std::int64_t InterAdsInterval = kDefaultInterAdsInterval;
    std::int64_t CollapAdsLevels = kDefaultCollapAdsLevels;

    // The level number written with at least three digits ("007", "1234").
    static std::string LevelText(int level);

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
    void LogLevelStart(int level);
    void LogLevelSkip(int level, int playtime, int numAttempts);
    void LogLevelComplete(int level, int playtime, int numAttempts = 0);
    void LogLevelFail(int level, int playtime, int numAttempts);
    void LogUnlock(const std::string& name, int level);
    void LogCustomEvent(const std::string& name, const std::string& param, const std::string& value);
    void LogEarnCurrency(const std::string& currencyName, long value, const std::string& source);
    void LogSpendCurrency(const std::string& currencyName, long value, const std::string& itemName);

    // `reader` runs on the main thread when the remote values are applied (at once when they
    // already were). Readers hold weak references to their owners.
    void OnRemoteConfig(std::function<void(const AnalyticsController&)> reader);
    bool remoteConfigApplied() const { return applied_; }

    // Tests put their own services in before the component starts.
    void Use(std::unique_ptr<engine::AnalyticsService> analytics,
             std::unique_ptr<engine::RemoteConfigService> remote);

    // The events kept in memory: the latest kKeptEvents, oldest first. The service has them all;
    // a long play would otherwise hold every event it ever sent.
    static constexpr std::size_t kKeptEvents = 256;
    const std::deque<LoggedEvent>& events() const { return events_; }
    // True when an event of that name is among the kept ones.
    bool Logged(const std::string& name) const;
    // The last kept event of that name; null when there is none.
    const LoggedEvent* Last(const std::string& name) const;

    // "Fetch throttled until " shows the time like this: the device's date and time format.
    static std::string DeviceTime(std::chrono::system_clock::time_point time);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Send(LoggedEvent event);
    void Connect();
    void OnDependencies(engine::DependencyStatus status);
    void FetchDataAsync();
    void OnFetchCompleted(engine::RemoteConfigService::TaskStatus task);
    void ApplyRemoteValues();
    std::int64_t ReadWhole(const char* key, std::int64_t fallback, std::int64_t max) const;

    std::shared_ptr<AnalyticsServices> shared_;
    std::unique_ptr<engine::AnalyticsService> analytics_;
    std::unique_ptr<engine::RemoteConfigService> remote_;
    std::deque<LoggedEvent> events_;
    std::vector<std::function<void(const AnalyticsController&)>> readers_;
    bool applied_ = false;
};

} // namespace game
