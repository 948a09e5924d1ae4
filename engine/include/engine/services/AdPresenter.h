#pragma once

#include "engine/services/AdInfo.h"

namespace engine {

class AdService;

// Puts a service's ads on the screen. The service calls Present when an ad goes up (a full-screen
// ad, a banner or a medium rectangle) and Withdraw when the service takes it down (a banner or
// medium rectangle hidden or destroyed). The presenter answers through the service: Clicked,
// Expanded/Collapsed, and Closed once a full-screen ad leaves the screen.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Present(AdService& service, const AdInfo& ad) = 0;
    virtual void Withdraw(AdService& service, const AdInfo& ad) = 0;
};

} // namespace engine
