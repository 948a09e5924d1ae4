/*
 * Turns attribution events and ad revenue into parameter lists and hands them to a shared
 * recorder. Ad revenue also needs adRevenueStarted_ to be set; a report that comes earlier is
 * dropped, not kept for later.
 */
#include "engine/services/LocalAttributionService.h"

#include "engine/core/Log.h"
#include "engine/services/EventRecorder.h"

namespace engine {

LocalAttributionService::LocalAttributionService(std::shared_ptr<EventRecorder> recorder, bool enabled)
    : recorder_(std::move(recorder)), enabled_(enabled) {}

void LocalAttributionService::SendEvent(const std::string& name, const Values& values) {
    if (!enabled_ || !recorder_)
        return;
    std::vector<EventParameter> parameters;
    parameters.reserve(values.size());
    for (const auto& [key, value] : values)
        parameters.push_back({key, value});
    recorder_->Record("attribution", name, parameters);
}

void LocalAttributionService::LogAdRevenue(const AdRevenue& revenue) {
    if (!adRevenueStarted_) {
        // The first early report is logged and later ones are dropped silently, which keeps
        // repeated reports from filling the log. This test stands before the enabled check, so a
        // disabled service still points out the wrong order.
        if (!earlyRevenueReported_) {
            earlyRevenueReported_ = true;
            Log::Error("Attribution: an ad revenue report came before the ad-revenue module started; it is "
                       "not sent");
        }
        return;
    }
    if (!enabled_ || !recorder_)
        return;
    std::vector<EventParameter> parameters{{"monetization_network", revenue.monetizationNetwork},
                                           {"mediation_network", revenue.mediationNetwork},
                                           {"revenue", revenue.revenue},
                                           {"revenue_currency", revenue.currency}};
    // These are appended, so a key that repeats a fixed one gives a second entry and does not
    // replace it.
    for (const auto& [key, value] : revenue.additional)
        parameters.push_back({key, value});
    recorder_->Record("attribution", kAdRevenueEvent, parameters);
}

void LocalAttributionService::Update() {
    if (recorder_)
        recorder_->Update();
}

} // namespace engine
