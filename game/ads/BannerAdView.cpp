#include "game/ads/BannerAdView.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/AdUi.h"
#include "game/ads/HouseAd.h"
#include "game/core/TextKeys.h"
#include "game/widgets/UIButton.h"

namespace game {

using Box = AdUi::Box;

BannerAdView* BannerAdView::Create(engine::Transform* layer, engine::AdService& service,
                                   const engine::AdInfo& ad) {
    engine::RectTransform* root = AdUi::Object(layer, "AdBannerView", Box::Fill());
    auto* view = root->gameObject()->AddComponent<BannerAdView>();
    view->service_ = &service;
    view->ad_ = ad;
    view->BuildBand();
    view->BuildLarge();
    return view;
}

void BannerAdView::BuildBand() {
    const HouseAd& house = HouseAd::ForAd(ad_.creative);
    engine::Image* band = AdUi::Picture(transform(), "AdBanner",
                                        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kHeight}, {0, 0}}, "", AdUi::kPaper);
    band_ = band->gameObject();
    engine::Transform* t = band->transform();
    AdUi::Picture(t, "AdBannerEdge", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 6}, {0, 0}}, "",
                  AdUi::kInk * engine::Color{1, 1, 1, 0.15f})
        ->raycastTarget = false;
    const glm::vec2 picture = glm::vec2(HouseAd::kBannerSize);
    AdUi::Picture(t, "AdPicture", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, picture, {0, 0}}, house.Picture("banner"))
        ->raycastTarget = false;
    AdUi::Badge(t, {10, -14}, 36)->raycastTarget = false;
    // The line takes what the picture on the left and the pill on the right leave.
    const float left = picture.x + 32, right = 250;
    AdUi::Label(
        t, "AdBannerLine", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-(left + right), 0}, {(left - right) / 2, -3}},
        house.Key("bannerLine"), house.bannerLine, 40, AdUi::kInk, true, engine::TextAnchor::MiddleLeft);
    engine::Image* action = AdUi::Picture(t, "AdAction", Box::At({1, 0.5f}, {200, 90}, {-28, -4}),
                                          "art/ads/pill", AdUi::kSun, true);
    action->raycastTarget = false;
    AdUi::Label(action->transform(), "Label", Box::Fill(), TextKeys::kAdPlay, "Play", 40, AdUi::kInk, true);
    band->gameObject()->AddComponent<UIButton>()->onPress.AddListener([this] { Click(); });
}

void BannerAdView::BuildLarge() {
    large_ = AdUi::Object(transform(), "AdBannerLarge", Box::At({0, 0}, {600, 500}));
    AdUi::Card(large_.get(), "AdBannerCard", HouseAd::ForAd(ad_.creative), [this] { Click(); });
    AdUi::IconButton(large_.get(), "AdCollapse", Box::At({1, 1}, {120, 120}, {-8, -8}),
                     "art/ads/icon_collapse", [this] { Collapse(); });
    large_->gameObject()->SetActive(false);
}

void BannerAdView::Place(const std::optional<engine::Rect>& slot) {
    const bool large = ad_.collapsible && !collapsed_ && slot.has_value();
    if (large) {
        AdUi::Cover(large_.get(), slot->min, slot->size());
    }
    if (large == expanded_) {
        return;
    }
    expanded_ = large;
    band_->SetActive(!large);
    large_->gameObject()->SetActive(large);
    if (large) {
        AdUi::PopIn(large_.get());
    }
    if (service_) {
        if (large) {
            service_->Expanded(ad_.id);
        } else {
            service_->Collapsed(ad_.id);
        }
    }
}

void BannerAdView::Collapse() {
    collapsed_ = true;
    Place(std::nullopt);
}

void BannerAdView::Click() {
    if (service_) {
        service_->Clicked(ad_.id);
    }
}

} // namespace game
