#pragma once

#include "engine/services/AdService.h"

#include <memory>
#include <string>

namespace engine {
class AdListener;
}

namespace game {

// The ad service one controller talks to: the simulated network made from its section of the ad
// settings, unless a test put in its own. It keeps the service's presenter pointing at the ad
// overlay while there is one, and advances the service's clock by real frame time.
class AdServiceSlot {
public:
    void Use(std::unique_ptr<engine::AdService> service) { service_ = std::move(service); }
    // The service, made from the settings section on first use; `listener` hears its callbacks.
    engine::AdService& Connect(const std::string& section, engine::AdListener& listener);
    engine::AdService* get() const { return service_.get(); }
    explicit operator bool() const { return service_ != nullptr; }
    engine::AdService* operator->() const { return service_.get(); }
    // Once per frame.
    void Tick();
    // Before the owner goes: no more callbacks, nothing drawn.
    void Disconnect();

private:
    std::unique_ptr<engine::AdService> service_;
};

} // namespace game
