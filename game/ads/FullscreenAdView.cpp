#include "game/ads/FullscreenAdView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/AdUi.h"
#include "game/ads/HouseAd.h"
#include "game/core/TextKeys.h"
#include "game/widgets/UIButton.h"

#include <cmath>
#include <string>

namespace game {

using Box = AdUi::Box;

namespace {

constexpr float kTopRowHeight = 200;
constexpr glm::vec2 kCardSize{960, 1520};

// "Reward in 5" / "Close in 5": whole seconds, rounded up.
void ShowCountdown(engine::Text* label, const char* key, float remaining) {
    label->SetKey(key, {{"s", std::to_string(static_cast<int>(std::ceil(remaining)))}});
}

} // namespace

FullscreenAdView* FullscreenAdView::Create(engine::Transform* layer, engine::AdService& service,
                                           const engine::AdInfo& ad, Finished finished) {
    engine::RectTransform* root = AdUi::Object(layer, "AdFullscreen", Box::Fill());
    auto* view = root->gameObject()->AddComponent<FullscreenAdView>();
    view->service_ = &service;
    view->ad_ = ad;
    view->finished_ = std::move(finished);
    // A NaN or negative duration from a settings file must not hold the player forever.
    view->remaining_ = std::isfinite(ad.duration) && ad.duration > 0 ? ad.duration : 0.0f;
    view->done_ = view->remaining_ <= 0;
    view->Build(HouseAd::ForAd(ad.creative));
    view->Refresh();
    return view;
}

bool FullscreenAdView::rewarded() const {
    return ad_.format == engine::AdFormat::Rewarded;
}

bool FullscreenAdView::asking() const {
    return confirm_ && confirm_->activeSelf();
}

void FullscreenAdView::Build(const HouseAd& house) {
    // The dimmer takes every press that misses the ad's buttons: nothing below may get one.
    AdUi::Picture(transform(), "AdDimmer", Box::Fill(), "",
                  AdUi::kInk * engine::Color{1, 1, 1, AdUi::kDimAlpha});
    frame_ = AdUi::Object(transform(), "AdContent", Box::Fill());
    BuildTopRow();
    BuildCard(house);
    BuildConfirm();
    AdUi::PopIn(frame_);
}

// Along the window's top edge, whatever its shape: the badge and the network on the left, the
// countdown and the close button on the right, a rewarded video's progress under them.
void FullscreenAdView::BuildTopRow() {
    engine::RectTransform* row =
        AdUi::Object(frame_, "AdTopRow", {{0, 1}, {1, 1}, {0.5f, 1}, {0, kTopRowHeight}, {0, 0}});
    AdUi::Badge(row, {40, -48}, 56);
    AdUi::Label(row, "AdNetwork", Box::At({0, 1}, {560, 56}, {156, -48}), ad_.networkName, 36, AdUi::kPaper,
                false, engine::TextAnchor::MiddleLeft);

    const float pillWidth = rewarded() ? 410 : 300;
    const float pillRight = rewarded() ? -176 : -36;
    engine::Image* pill =
        AdUi::Picture(row, "AdCountdown", Box::At({1, 1}, {pillWidth, 80}, {pillRight, -36}), "art/ads/pill",
                      engine::Color{1, 1, 1, 0.2f}, true);
    countdownPill_ = pill->gameObject();
    countdown_ = AdUi::Label(pill->transform(), "Label", Box::Fill(), "", 38, AdUi::kPaper, true);
    close_ = AdUi::IconButton(row, "AdClose", Box::At({1, 1}, {120, 120}, {-36, -16}), "art/ads/icon_close",
                              [this] { Close(); })
                 ->gameObject();
    if (rewarded()) {
        engine::Image* track = AdUi::Picture(row, "AdProgress", Box::At({0.5f, 1}, {960, 20}, {0, -166}),
                                             "art/ads/bar", engine::Color{1, 1, 1, 0.25f});
        progress_ = AdUi::Picture(track->transform(), "Fill", Box::Fill(), "art/ads/bar", AdUi::kSun);
        progress_->imageType = engine::ImageType::Filled;
        progress_->fillMethod = engine::FillMethod::Horizontal;
    }
}

void FullscreenAdView::BuildCard(const HouseAd& house) {
    engine::Image* card = AdUi::Picture(frame_, "AdCard", Box::At({0.5f, 0.5f}, kCardSize, {0, -10}),
                                        "art/ads/card", engine::Color::White(), true);
    engine::Transform* t = card->transform();
    const glm::vec2 top{0.5f, 1};
    AdUi::Picture(t, "AdPicture", Box::At(top, glm::vec2(HouseAd::kFullscreenSize), {0, 0}),
                  house.Picture("fullscreen"));
    AdUi::Label(t, "AdHeadline", Box::At(top, {880, 90}, {0, -1090}), house.Key("headline"), house.headline,
                60, AdUi::kInk, true);
    AdUi::Label(t, "AdBody", Box::At(top, {860, 120}, {0, -1185}), house.Key("body"), house.body, 40,
                AdUi::kInk);
    AdUi::Button(t, "AdCallToAction", Box::At(top, {640, 150}, {0, -1330}), AdUi::Look::Primary,
                 house.Key("callToAction"), house.callToAction, 60, [this] {
                     if (service_) {
                         service_->Clicked(ad_.id);
                     }
                 });
}

void FullscreenAdView::BuildConfirm() {
    engine::RectTransform* confirm = AdUi::Object(transform(), "AdConfirm", Box::Fill());
    AdUi::Picture(confirm, "AdConfirmDimmer", Box::Fill(), "",
                  AdUi::kInk * engine::Color{1, 1, 1, AdUi::kDimAlpha});
    engine::Image* panel = AdUi::Picture(confirm, "AdConfirmPanel", Box::At({0.5f, 0.5f}, {840, 640}),
                                         "art/ads/card", engine::Color::White(), true);
    engine::Transform* t = panel->transform();
    const glm::vec2 top{0.5f, 1};
    AdUi::Label(t, "Title", Box::At(top, {760, 90}, {0, -70}), TextKeys::kAdConfirmTitle, "Close the video?",
                60, AdUi::kInk, true);
    AdUi::Label(t, "Text", Box::At(top, {760, 70}, {0, -170}), TextKeys::kAdConfirmBody,
                "You will lose the reward.", 44, AdUi::kInk);
    AdUi::Button(t, "AdKeepWatching", Box::At(top, {600, 150}, {0, -280}), AdUi::Look::Primary,
                 TextKeys::kAdConfirmKeep, "Keep watching", 56, [this] { Ask(false); });
    AdUi::Button(t, "AdCloseAnyway", Box::At(top, {600, 150}, {0, -450}), AdUi::Look::Danger,
                 TextKeys::kAdConfirmClose, "Close", 56, [this] { Finish(false); });
    confirm_ = confirm->gameObject();
    confirm_->SetActive(false);
}

void FullscreenAdView::Update() {
    if (!asking()) {
        Tick(engine::Time::unscaledDeltaTime());
    }
}

void FullscreenAdView::Tick(float seconds) {
    if (done_ || !(seconds > 0)) {
        return;
    }
    remaining_ -= seconds;
    if (remaining_ <= 0) {
        remaining_ = 0;
        done_ = true;
    }
    Refresh();
}

void FullscreenAdView::Refresh() {
    if (rewarded()) {
        if (done_) {
            countdown_->SetKey(TextKeys::kAdRewardEarned);
        } else {
            ShowCountdown(countdown_, TextKeys::kAdRewardIn, remaining_);
        }
        const float duration = ad_.duration > 0 ? ad_.duration : 1.0f;
        progress_->fillAmount = done_ ? 1.0f : 1.0f - remaining_ / duration;
        return;
    }
    // An interstitial shows either its countdown or, once it has run out, the close button.
    ShowCountdown(countdown_, TextKeys::kAdCloseIn, remaining_);
    countdownPill_->SetActive(!done_);
    close_->SetActive(done_);
}

void FullscreenAdView::Close() {
    if (!rewarded() || done_) {
        Finish(rewarded());
        return;
    }
    Ask(true);
}

void FullscreenAdView::Ask(bool on) {
    confirm_->SetActive(on);
    if (on) {
        AdUi::PopIn(confirm_->transform()->Find("AdConfirmPanel"));
    }
}

void FullscreenAdView::Finish(bool watchedToEnd) {
    if (finishing_) {
        return; // two buttons in one frame: the first one decides
    }
    finishing_ = true;
    if (finished_) {
        finished_(watchedToEnd);
    }
}

} // namespace game
