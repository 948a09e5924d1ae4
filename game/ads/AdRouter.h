#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/AdPlacements.h"

namespace game {

// Routes the global controller's ad placements to the two ad services: banners, interstitials and
// rewarded videos always to the mediation service; the medium rectangle and the app-open ad to the
// mediation service in Russia and to ad network A (its collapsible banner, its app-open ad)
// elsewhere. It sits on the persistent root beside the two ad controllers.
class AdRouter : public engine::Behaviour, public AdPlacements {
public:
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMREC() override;
    void ShowInterstitial(const std::string& placement) override;
    bool ShowRewardedVideo(std::function<void()> callback, const std::string& placement) override;
    bool ShowAOA(std::function<void()> onClose) override;
    void Tell(const std::string& text) override;

    void Start() override;
    void OnDestroy() override;
};

} // namespace game
