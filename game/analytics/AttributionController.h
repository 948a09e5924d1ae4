#pragma once

#include "engine/services/AttributionService.h"

#include "game/core/Singleton.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AnalyticsServices;

// Attribution events (level milestones, ad funnel) and the ad-revenue reports. They go to the
// attribution service (the event log in the data folder, docs/analytics.md), to the log and to
// memory for whoever reads them (tests). On start the service's ad-revenue module starts.
class AttributionController : public Singleton<AttributionController> {
public:
    using Values = engine::AttributionService::Values;
    struct LoggedEvent {
        std::string name;
        Values values;
    };
    struct RevenueReport {
        std::string network;
        std::string mediationType;
        double revenue = 0;
        std::string currency;
        Values additional;
    };

    // Sends `eventName` with "af_currency" = "USD".
    void LogEvent(const std::string& eventName);
    // Sends `eventName` with `paramName` = `value`, then "af_currency" = "USD".
    void LogCustomEvent(const std::string& eventName, const std::string& paramName, const std::string& value);
    // Sends `eventName` with `eventValues` as they are (no currency added).
    void LogCustomEvent(const std::string& eventName, Values eventValues);
    // The ad-revenue module's report of one paid impression.
    void LogAdRevenue(RevenueReport report);

    // Tests put their own service in before the component starts.
    void Use(std::unique_ptr<engine::AttributionService> service) { service_ = std::move(service); }

    // The events and reports kept in memory: the latest kKept of each, oldest first. The service
    // has them all; a long play would otherwise hold every one it ever sent.
    static constexpr std::size_t kKept = 256;
    const std::deque<LoggedEvent>& events() const { return events_; }
    const std::deque<RevenueReport>& revenueReports() const { return revenue_; }
    bool Logged(const std::string& name) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::AttributionService& Service();

    std::shared_ptr<AnalyticsServices> shared_;
    std::unique_ptr<engine::AttributionService> service_;
    std::deque<LoggedEvent> events_;
    std::deque<RevenueReport> revenue_;
};

} // namespace game
