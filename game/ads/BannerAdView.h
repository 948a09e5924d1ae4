#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdInfo.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {
class AdService;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

// A banner on the screen: a band across the bottom edge of the window, as wide as the window and
// kHeight canvas units tall, drawn as a small house banner (the creative's picture, one line, the
// "Ad" badge); a tap on it is a click. A collapsible banner shows its large view instead while the
// screen offers a slot for it and the player has not collapsed it with "AdCollapse"; the service
// hears Expanded when the large view opens and Collapsed when it goes back to the band.
class BannerAdView : public engine::Behaviour {
public:
    static constexpr float kHeight = 150;

    // Builds the view as a child of `layer` (stretched over the overlay's canvas), as a band.
    static BannerAdView* Create(engine::Transform* layer, engine::AdService& service,
                                const engine::AdInfo& ad);

    const engine::AdInfo& ad() const { return ad_; }
    engine::AdService* service() const { return service_; }
    bool expanded() const { return expanded_; }

    // Each frame: the rectangle the large view may fill (the layer's canvas units), or none.
    void Place(const std::optional<engine::Rect>& slot);

private:
    void BuildBand();
    void BuildLarge();
    void Collapse();
    void Click();

    engine::AdService* service_ = nullptr;
    engine::AdInfo ad_;
    bool expanded_ = false;
    bool collapsed_ = false; // the player collapsed it: it stays a band
    engine::Ref<engine::GameObject> band_;
    engine::Ref<engine::RectTransform> large_;
};

} // namespace game
