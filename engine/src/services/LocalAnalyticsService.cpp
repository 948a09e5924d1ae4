/*
 * Passes analytics events to a shared recorder and answers dependency checks from Update, so the
 * caller of a check hears back on a later call and not from inside its own.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/services/EventRecorder.h"

namespace engine {

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<EventRecorder> recorder, bool enabled)
    : recorder_(std::move(recorder)), enabled_(enabled) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    checks_.push_back(std::move(done));
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    if (enabled_ && recorder_)
        recorder_->Record("analytics", name, parameters);
}

void LocalAnalyticsService::Update() {
    if (recorder_)
        recorder_->Update();
    // The list is taken out first, so a callback can queue another check without disturbing this
    // loop; the next Update answers it.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& done : checks) {
        if (done)
            done(enabled_ ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled);
    }
}

} // namespace engine
