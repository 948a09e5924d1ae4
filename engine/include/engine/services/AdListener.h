#pragma once

#include "engine/services/AdInfo.h"

#include <string>

namespace engine {

// Receives an ad service's callbacks. All of them arrive on the main thread, from inside the
// service's Update or from the presenter's answers (Clicked, Closed), never from inside Load or Show.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdLoaded(const AdInfo&) {}
    // `ad` carries the id, format and unit of the load that failed.
    virtual void OnAdLoadFailed(const AdInfo& /*ad*/, const std::string& /*error*/) {}
    virtual void OnAdDisplayed(const AdInfo&) {}
    virtual void OnAdDisplayFailed(const AdInfo&, const std::string& /*error*/) {}
    virtual void OnAdClicked(const AdInfo&) {}
    // A full-screen ad was closed (after the reward, when it paid one).
    virtual void OnAdHidden(const AdInfo&) {}
    virtual void OnAdRewarded(const AdInfo&) {}
    // Sent once per impression, right after OnAdDisplayed (a native ad, which has no OnAdDisplayed:
    // once its image view is registered).
    virtual void OnAdRevenuePaid(const AdInfo&) {}
    // Banners and medium rectangles opened to their large view, or back to their slot.
    virtual void OnAdExpanded(const AdInfo&) {}
    virtual void OnAdCollapsed(const AdInfo&) {}
};

} // namespace engine
