#pragma once

#include "game/core/Singleton.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// Attribution events (level milestones, ad funnel) and the ad-revenue reports. Until an attribution
// service is connected they are written to the log and kept in memory.
class AttributionController : public Singleton<AttributionController> {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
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

    const std::vector<LoggedEvent>& events() const { return events_; }
    const std::vector<RevenueReport>& revenueReports() const { return revenue_; }
    bool Logged(const std::string& name) const;

private:
    std::vector<LoggedEvent> events_;
    std::vector<RevenueReport> revenue_;
};

} // namespace game
