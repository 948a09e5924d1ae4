#pragma once

#include "engine/services/AttributionService.h"

#include <memory>

namespace engine {

class EventRecorder;

// The attribution service of our own: events and ad-revenue reports go to the event recorder as
// service "attribution"; a revenue report is the event "ad_revenue" (docs/analytics.md). Switched
// off by its settings it drops everything.
class LocalAttributionService : public AttributionService {
public:
    static constexpr const char* kAdRevenueEvent = "ad_revenue";

    LocalAttributionService(std::shared_ptr<EventRecorder> recorder, bool enabled);

    void SendEvent(const std::string& name, const Values& values) override;
    void StartAdRevenue() override { adRevenueStarted_ = true; }
    bool adRevenueStarted() const override { return adRevenueStarted_; }
    void LogAdRevenue(const AdRevenue& revenue) override;
    void Update() override;

private:
    std::shared_ptr<EventRecorder> recorder_;
    bool enabled_;
    bool adRevenueStarted_ = false;
    bool earlyRevenueReported_ = false;
};

} // namespace engine
