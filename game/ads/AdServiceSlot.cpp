/*
 * Creates the service on first Connect, wires up its listener and presenter, and steps it in Tick.
 */
#include "game/ads/AdServiceSlot.h"

#include "engine/core/Time.h"
#include "engine/services/SimulatedAdService.h"

#include "game/ads/AdOverlay.h"
#include "game/ads/AdSettings.h"

namespace game {

engine::AdService& AdServiceSlot::Connect(const std::string& section, engine::AdListener& listener) {
    // A service put in through Use is kept and no settings are loaded; later calls only change the
    // listener.
    if (!service_) {
        service_ =
            std::make_unique<engine::SimulatedAdService>(AdSettings::Load(section), AdSettings::Seed());
    }
    service_->SetListener(&listener);
    if (AdOverlay* overlay = AdOverlay::Instance())
        service_->SetPresenter(overlay);
    return *service_;
}

void AdServiceSlot::Tick() {
    if (!service_) {
        return;
    }
    // The overlay lives on the persistent root beside the controllers; a test may present itself.
    if (AdOverlay* overlay = AdOverlay::Instance())
        service_->SetPresenter(overlay);
    // Unscaled, so ads keep running while game time is stopped.
    service_->Update(engine::Time::unscaledDeltaTime());
}

void AdServiceSlot::Disconnect() {
    if (service_) {
        // The overlay holds raw pointers to the service, so its ads go while the service still
        // exists.
        if (AdOverlay* overlay = AdOverlay::Instance())
            overlay->ForgetService(*service_);
        service_->SetListener(nullptr);
        service_->SetPresenter(nullptr);
    }
}

} // namespace game
