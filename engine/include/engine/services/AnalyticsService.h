#pragma once

#include "engine/services/DependencyStatus.h"
#include "engine/services/EventParameter.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An analytics service as a game sees it: a dependency check that says whether it can run, and
// named events with typed parameters. Main thread; answers arrive from Update.
class AnalyticsService {
public:
    // The service's predefined event for an app opened.
    static constexpr const char* kEventAppOpen = "app_open";

    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs; `done` runs from a later Update.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
    virtual void Update() = 0;
};

} // namespace engine
