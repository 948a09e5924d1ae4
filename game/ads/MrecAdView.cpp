/*
 * Builds a card of 600 by 500 units under a root that fills the layer, then lets its owner read
 * and move that card while taps go to the ad service.
 */
#include "game/ads/MrecAdView.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/RectTransform.h"

#include "game/ads/AdUi.h"
#include "game/ads/HouseAd.h"

namespace game {

MrecAdView* MrecAdView::Create(engine::Transform* layer, engine::AdService& service,
                               const engine::AdInfo& ad) {
    engine::RectTransform* root = AdUi::Object(layer, "AdMrecView", AdUi::Box::Fill());
    auto* view = root->gameObject()->AddComponent<MrecAdView>();
    view->service_ = &service;
    view->ad_ = ad;
    view->card_ = AdUi::Object(root, "AdMrec", AdUi::Box::At({0, 0}, {600, 500}));
    AdUi::Card(view->card_.get(), "AdMrecCard", HouseAd::ForAd(ad.creative), [view] {
        if (view->service_) {
            view->service_->Clicked(view->ad_.id);
        }
    });
    AdUi::PopIn(view->card_.get());
    return view;
}

// The anchored position is read as the lower corner: a card at (10, 20) sized 600 by 500 gives
// (10, 20) to (610, 520).
engine::Rect MrecAdView::rect() const {
    const glm::vec2 min = card_->anchoredPosition();
    return {min, min + card_->sizeDelta()};
}

void MrecAdView::Place(const engine::Rect& rect) {
    AdUi::Cover(card_.get(), rect.min, rect.size());
}

} // namespace game
