/*
 * Passes attribution events and ad-revenue reports to a service, writes a log line for each and
 * keeps the recent ones in memory. The service is created on first use, so logging works before
 * Start, and Update drives it only once it exists. The shorter event calls add the currency and
 * end in the overload that takes a list of values.
 */
#include "game/analytics/AttributionController.h"

#include "engine/core/Log.h"
#include "engine/services/LocalAttributionService.h"

#include "game/analytics/AnalyticsServices.h"

namespace game {

namespace {
// Makes room before appending, so the list never exceeds kKept: with 256 items held, the first
// goes and the new one becomes last.
template <class T> void KeepLatest(std::deque<T>& kept, T item) {
    if (kept.size() == AttributionController::kKept) {
        kept.pop_front();
    }
    kept.push_back(std::move(item));
}
} // namespace

// A service put in through Use is returned as it is, and the shared settings and recorder are then
// never loaded.
engine::AttributionService& AttributionController::Service() {
    if (!service_) {
        shared_ = AnalyticsServices::Shared();
        service_ = std::make_unique<engine::LocalAttributionService>(shared_->recorder(),
                                                                     shared_->settings().attributionEnabled);
    }
    return *service_;
}

void AttributionController::Start() {
    Service().StartAdRevenue();
}

void AttributionController::Update() {
    if (service_)
        service_->Update();
}

void AttributionController::OnDestroy() {
    service_.reset();
    shared_.reset();
    Singleton::OnDestroy();
}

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
    Service().SendEvent(eventName, eventValues);
    // The values are moved only here, after the log line and the service have read them.
    KeepLatest(events_, {eventName, std::move(eventValues)});
}

void AttributionController::LogAdRevenue(RevenueReport report) {
    engine::Log::Info("Attribution ad revenue: {0} {1} {2}", report.network, report.revenue, report.currency);
    // The service's record takes currency before revenue, unlike RevenueReport, so these fields
    // are listed by position and must keep this order.
    Service().LogAdRevenue(
        {report.network, report.mediationType, report.currency, report.revenue, report.additional});
    KeepLatest(revenue_, std::move(report));
}

bool AttributionController::Logged(const std::string& name) const {
    for (const auto& e : events_) {
        if (e.name == name)
            return true;
    }
    return false;
}

} // namespace game
