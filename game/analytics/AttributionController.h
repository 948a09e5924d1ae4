#pragma once

#include "game/core/Singleton.h"

#include <string>
#include <vector>

namespace game {

// Attribution events (level milestones). Until an attribution service is connected they are
// written to the log and kept in memory.
class AttributionController : public Singleton<AttributionController> {
public:
    struct LoggedEvent {
        std::string name;
        std::string param;
        std::string value;
    };
    void LogCustomEvent(const std::string& eventName, const std::string& paramName, const std::string& value);
    const std::vector<LoggedEvent>& events() const { return events_; }

private:
    std::vector<LoggedEvent> events_;
};

} // namespace game
