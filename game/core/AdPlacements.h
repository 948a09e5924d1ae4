#pragma once

#include <functional>
#include <string>

namespace game {

// The ad services behind the global controller's placements, once the ads are up. The global
// controller keeps the test switch; whoever implements this routes each format to a service.
class AdPlacements {
public:
    virtual ~AdPlacements() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMREC() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // `callback` runs only when the video pays its reward. False when no video was ready to show.
    virtual bool ShowRewardedVideo(std::function<void()> callback, const std::string& placement) = 0;
    virtual bool ShowAOA(std::function<void()> onClose) = 0;
    // A short note to the player above every screen.
    virtual void Tell(const std::string& text) = 0;
};

} // namespace game
