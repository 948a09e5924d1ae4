#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdInfo.h"

#include <functional>

namespace engine {
class AdService;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

struct HouseAd;

// One interstitial, rewarded video or app-open ad on the screen: a dimmer over the whole window
// (a raycast target, so nothing below gets the pointer), the house ad's card with its headline and
// call to action ("AdCallToAction"), the "Ad" badge and the network's name, and the way out:
// - interstitial and app-open ad: "Close in N" for the ad's duration, then the close button
//   ("AdClose"), which ends the ad;
// - rewarded video: "Reward in N" and a progress bar over the duration, the close button from the
//   start; pressed early it asks first ("AdKeepWatching" goes on, "AdCloseAnyway" gives the reward
//   up; the countdown waits meanwhile); at the end "Reward earned!" and the close pays.
// The countdown runs on unscaled frame time, so a paused game still counts down.
class FullscreenAdView : public engine::Behaviour {
public:
    // How the ad ended: `watchedToEnd` is true only for a rewarded video that earned its reward.
    using Finished = std::function<void(bool watchedToEnd)>;

    // Builds the view as a child of `layer` (stretched over the overlay's canvas) and pops it in.
    static FullscreenAdView* Create(engine::Transform* layer, engine::AdService& service,
                                    const engine::AdInfo& ad, Finished finished);

    const engine::AdInfo& ad() const { return ad_; }
    engine::AdService* service() const { return service_; }
    // Seconds of the countdown still to run (0 once the ad may be closed or has paid).
    float remaining() const { return remaining_; }
    bool asking() const;

    void Update() override;

private:
    bool rewarded() const;
    void Build(const HouseAd& house);
    void BuildTopRow();
    void BuildCard(const HouseAd& house);
    void BuildConfirm();
    void Tick(float seconds);
    void Refresh();
    void Close();
    void Ask(bool on);
    void Finish(bool watchedToEnd);

    engine::AdService* service_ = nullptr;
    engine::AdInfo ad_;
    Finished finished_;
    float remaining_ = 0;
    bool done_ = false; // the countdown has run out
    bool finishing_ = false;
    engine::Transform* frame_ = nullptr;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> countdownPill_;
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::GameObject> confirm_;
};

} // namespace game
