#pragma once

#include "engine/services/AnalyticsService.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EventRecorder;

// The analytics service of our own: events go to the event recorder (the durable log and the
// optional upload) as service "analytics". Switched off by its settings it reports
// UnavailableDisabled and drops every event.
class LocalAnalyticsService : public AnalyticsService {
public:
    LocalAnalyticsService(std::shared_ptr<EventRecorder> recorder, bool enabled);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    void Update() override;

private:
    std::shared_ptr<EventRecorder> recorder_;
    bool enabled_;
    std::vector<std::function<void(DependencyStatus)>> checks_;
};

} // namespace engine
