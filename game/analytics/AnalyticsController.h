#pragma once

#include "game/analytics/AnalyticsParameter.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The analytics events of the game. Until an analytics service is connected, events are written to
// the log and kept in memory for whoever reads them (tests, the debug screen).
class AnalyticsController : public Singleton<AnalyticsController> {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
    void LogCustomEvent(const std::string& name, const std::string& param, const std::string& value);
    void LogLevelComplete(int level, int playtime, int numAttempts = 0);
    void LogLevelFail(int level, int playtime, int numAttempts);
    void LogLevelSkip(int level, int playtime, int numAttempts);

    const std::vector<LoggedEvent>& events() const { return events_; }
    // True when an event of that name was logged.
    bool Logged(const std::string& name) const;
    // The last event of that name; null when there is none.
    const LoggedEvent* Last(const std::string& name) const;

private:
    void Send(LoggedEvent event);
    std::vector<LoggedEvent> events_;
};

} // namespace game
