#include "game/analytics/AttributionController.h"

#include "engine/core/Log.h"

namespace game {

void AttributionController::LogEvent(const std::string& eventName) {
    LogCustomEvent(eventName, Values{{"af_currency", "USD"}});
}

void AttributionController::LogCustomEvent(const std::string& eventName, const std::string& paramName,
                                           const std::string& value) {
    LogCustomEvent(eventName, Values{{paramName, value}, {"af_currency", "USD"}});
}

void AttributionController::LogCustomEvent(const std::string& eventName, Values eventValues) {
    std::string text = eventName;
    for (const auto& [name, value] : eventValues) {
        text += " " + name + "=" + value;
    }
    engine::Log::Info("Attribution event: {0}", text);
    events_.push_back({eventName, std::move(eventValues)});
}

void AttributionController::LogAdRevenue(RevenueReport report) {
    engine::Log::Info("Attribution ad revenue: {0} {1} {2}", report.network, report.revenue, report.currency);
    revenue_.push_back(std::move(report));
}

bool AttributionController::Logged(const std::string& name) const {
    for (const auto& e : events_) {
        if (e.name == name) return true;
    }
    return false;
}

} // namespace game
