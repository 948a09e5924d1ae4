#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdInfo.h"
#include "engine/ui/Rect.h"

namespace engine {
class AdService;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

// A medium rectangle on the screen: a house ad card over the rectangle the overlay gives it each
// frame (the screen's slot, or a place above the banner band); a tap on it is a click.
class MrecAdView : public engine::Behaviour {
public:
    static MrecAdView* Create(engine::Transform* layer, engine::AdService& service, const engine::AdInfo& ad);

    const engine::AdInfo& ad() const { return ad_; }
    engine::AdService* service() const { return service_; }
    // The card's rectangle in the layer's canvas units.
    engine::Rect rect() const;

    void Place(const engine::Rect& rect);

private:
    engine::AdService* service_ = nullptr;
    engine::AdInfo ad_;
    engine::Ref<engine::RectTransform> card_;
};

} // namespace game
