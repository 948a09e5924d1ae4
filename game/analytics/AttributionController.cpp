#include "game/analytics/AttributionController.h"

#include "engine/core/Log.h"

namespace game {

void AttributionController::LogCustomEvent(const std::string& eventName, const std::string& paramName,
                                           const std::string& value) {
    engine::Log::Info("Attribution event: {0} {1}={2} af_currency=USD", eventName, paramName, value);
    events_.push_back({eventName, paramName, value});
}

} // namespace game
