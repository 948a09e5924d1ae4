/*
 * Keeps a queue of full-screen ads and a layer of inline ads. Services put ads in through Present
 * and take them out through Withdraw or ForgetService; a full-screen ad can also end through its
 * view's callback, which runs FinishFullscreen. The front of fullscreen_ and fullscreenView_ stand
 * for the same ad, so code that removes the front takes the view down, calls ShowNextFullscreen,
 * then UpdateModal to bring pointer and music into line. Inline ads have no list: banners() and
 * mrecs() read the active children of inlineLayer_, and LateUpdate places them again each frame.
 */
#include "game/ads/AdOverlay.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include "game/ads/AdNote.h"
#include "game/ads/AdUi.h"
#include "game/ads/BannerAdView.h"
#include "game/ads/FullscreenAdView.h"
#include "game/ads/HouseAd.h"
#include "game/ads/MrecAdView.h"
#include "game/core/DataController.h"
#include "game/core/GameDesign.h"

#include <glm/common.hpp>

namespace game {

namespace {

// Present and Withdraw both choose between the queue and the inline layer with this test, so an ad
// leaves by the path it came in on.
bool IsFullscreen(engine::AdFormat format) {
    return format == engine::AdFormat::Interstitial || format == engine::AdFormat::Rewarded ||
           format == engine::AdFormat::AppOpen;
}

// Hidden at once (no press or draw this frame), destroyed at the end of the frame.
void TakeDown(engine::GameObject* object) {
    // Null is accepted: callers pass it when there is no view to take down.
    if (object) {
        // Until the destroy happens the object is still a child of its layer; being inactive is
        // what makes banners() and mrecs() skip it.
        object->SetActive(false);
        engine::Object::Destroy(object);
    }
}

// Does not stop at the first canvas: for an element under canvas B nested in canvas A the result
// is A. Null when no ancestor has a canvas.
const engine::Canvas* RootCanvasOf(const engine::GameObject& object) {
    const engine::Canvas* root = nullptr;
    for (const engine::GameObject* o = &object; o; o = o->parentObject()) {
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

// A point of a UI element in screen pixels: world space is screen pixels on an overlay canvas.
glm::vec2 ScreenPoint(const engine::Canvas* canvas, glm::vec3 world) {
    // On a camera canvas world points are scene positions and need projecting. With no canvas, or
    // no camera set on it, the point is taken as pixels already.
    if (canvas && canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        return glm::vec2(canvas->worldCamera->WorldToScreenPoint(world));
    }
    return glm::vec2(world);
}

} // namespace

void AdOverlay::Awake() {
    // Must come first: the check below relies on mInstance being settled. A second overlay returns
    // with its layers still null, and Present uses that to refuse ads.
    Singleton::Awake();
    if (mInstance.get() != this) {
        return; // a second overlay: its object goes
    }
    // Goes before FitToScreen, which uses scaler_ without a null check.
    EnsureCanvas();
    inlineLayer_ = Layer("AdInline");
    fullscreenLayer_ = Layer("AdFullscreenLayer");
    note_ = AdNote::Create(transform());
    FitToScreen();
}

void AdOverlay::EnsureCanvas() {
    canvas_ = GetComponent<engine::Canvas>();
    if (!canvas_) {
        engine::Log::Error(
            "AdOverlay on '{0}': no Canvas on its object (scene data); an overlay canvas is added",
            gameObject()->name());
        canvas_ = gameObject()->AddComponent<engine::Canvas>();
        // Only the canvas added here gets this order; one from the scene keeps its own.
        canvas_->sortingOrder = 100;
    }
    scaler_ = GetComponent<engine::CanvasScaler>();
    if (!scaler_) {
        scaler_ = gameObject()->AddComponent<engine::CanvasScaler>();
    }
}

engine::RectTransform* AdOverlay::Layer(const char* name) {
    return AdUi::Object(transform(), name, AdUi::Box::Fill());
}

// The game's rule for every screen shape: all of the 1080 x 1920 design area stays on the screen.
void AdOverlay::FitToScreen() {
    // Read again each frame from LateUpdate, so a resized or rotated window gets a new match
    // value.
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    scaler_->matchWidthOrHeight = engine::CanvasScaler::MatchForScreen(screen, scaler_->referenceResolution);
}

void AdOverlay::OnEnable() {
    // OnDisable leaves the queue alone, so an overlay that is enabled again with ads still queued
    // has to take the pointer and duck the music again.
    UpdateModal();
}

void AdOverlay::OnDisable() {
    // Whatever happens to the overlay, the player gets the game and its music back.
    engine::Input::SetPointerCaptured(false);
    if (music_.ducking()) {
        music_.Restore();
    }
    // Stops LateUpdate from ducking the music again.
    modal_ = false;
}

void AdOverlay::OnDestroy() {
    OnDisable();
    Singleton::OnDestroy();
}

void AdOverlay::LateUpdate() {
    FitToScreen();
    ShowSavedProgressNotice();
    // Repeats the call UpdateModal already made, so Duck has to accept being called on every frame
    // of an ad.
    if (modal_) {
        music_.Duck();
    }
    PlaceInlineAds();
}

void AdOverlay::ShowSavedProgressNotice() {
    // Long enough to read twice.
    constexpr float kNoticeSeconds = 6;
    // Asked for only when something is pending; otherwise each frame would replace the note on
    // show with an empty one.
    if (DataController::Instance &&
        DataController::Instance->pendingNotice() != DataController::Notice::None) {
        ShowMessage(DataController::Instance->TakeNoticeText(), kNoticeSeconds);
    }
}

// Presenting and withdrawing.

void AdOverlay::Present(engine::AdService& service, const engine::AdInfo& ad) {
    if (!inlineLayer_) {
        // Not set up (a second overlay, or never woken): nothing can be drawn, so nothing may wait.
        engine::Log::Error("AdOverlay on '{0}' is not on the screen; {1} ad {2} of {3} is closed unseen",
                           gameObject()->name(), engine::AdFormatLabel(ad.format), ad.id, service.name());
        // Only full-screen ads are owed a Closed call; false reports the ad as not watched to the
        // end. Inline ads are just not drawn.
        if (IsFullscreen(ad.format)) {
            service.Closed(ad.id, false);
        }
        return;
    }
    if (IsFullscreen(ad.format)) {
        // An ad already showing or waiting is not queued twice. Ids are compared together with the
        // service, so two services may use the same number.
        for (const Pending& p : fullscreen_) {
            if (p.service == &service && p.ad.id == ad.id) {
                return;
            }
        }
        fullscreen_.push_back({&service, ad});
        // A size of 1 means nothing was up before, so this ad shows now. With one ad already up
        // the size is 2, and the new one waits for ShowNextFullscreen.
        if (fullscreen_.size() == 1) {
            ShowNextFullscreen();
        }
        UpdateModal();
        return;
    }
    switch (ad.format) {
    case engine::AdFormat::Banner:
        // Presenting the same id again replaces the old view instead of stacking a second one on
        // it; banners with other ids stay.
        RemoveInline(&service, ad.id);
        BannerAdView::Create(inlineLayer_.get(), service, ad);
        break;
    case engine::AdFormat::MediumRectangle:
        RemoveInline(&service, ad.id);
        MrecAdView::Create(inlineLayer_.get(), service, ad);
        break;
    default:
        engine::Log::Error("AdOverlay: {0} ad {1} of {2} is drawn by the game's own card, not by the overlay",
                           engine::AdFormatLabel(ad.format), ad.id, service.name());
        return;
    }
    PlaceInlineAds(); // right from the first frame it is drawn
}

void AdOverlay::Withdraw(engine::AdService& service, const engine::AdInfo& ad) {
    if (!IsFullscreen(ad.format)) {
        RemoveInline(&service, ad.id);
        return;
    }
    for (auto it = fullscreen_.begin(); it != fullscreen_.end(); ++it) {
        if (it->service != &service || it->ad.id != ad.id) {
            continue;
        }
        // Worked out before the erase, which invalidates the iterator. Only the front ad has a
        // view, so a waiting ad leaves the queue with nothing to take down. Closed is not called,
        // since the service itself asked for this.
        const bool onScreen = it == fullscreen_.begin();
        fullscreen_.erase(it);
        if (onScreen) {
            TakeDown(fullscreenView_ ? fullscreenView_->gameObject() : nullptr);
            ShowNextFullscreen();
        }
        UpdateModal();
        return;
    }
}

void AdOverlay::ForgetService(const engine::AdService& service) {
    // A negative id matches every inline ad of the service.
    RemoveInline(&service, -1);
    // Has to be read before the erase, after which the front may be another service's ad. With A1,
    // B1, A2 queued, forgetting A takes A1's view down and shows B1; with B1, A1 queued, B1's view
    // stays untouched.
    const bool onScreen = !fullscreen_.empty() && fullscreen_.front().service == &service;
    std::erase_if(fullscreen_, [&](const Pending& p) { return p.service == &service; });
    if (onScreen) {
        TakeDown(fullscreenView_ ? fullscreenView_->gameObject() : nullptr);
        ShowNextFullscreen();
    }
    UpdateModal();
}

bool AdOverlay::IsShowingFullscreen() const {
    // Looks at the queue alone, so unlike modal_ it stays true while the overlay is disabled with
    // ads queued.
    return !fullscreen_.empty();
}

void AdOverlay::ShowMessage(const std::string& text, float seconds) {
    if (note_) {
        note_->Show(text, seconds);
    } else {
        engine::Log::Info("{0}", text); // no overlay on the screen: the note at least reaches the log
    }
}

std::string AdOverlay::NativeImagePath(const std::string& creative, glm::ivec2 size) {
    const HouseAd* house = HouseAd::Find(creative);
    return house ? house->NativePicture(size) : std::string();
}

// Full-screen ads, one at a time.

void AdOverlay::ShowNextFullscreen() {
    // Cleared before the empty check, so an emptied queue leaves no reference to the view just
    // taken down.
    fullscreenView_ = nullptr;
    if (fullscreen_.empty()) {
        return;
    }
    const Pending& next = fullscreen_.front();
    // The callback names no ad: FinishFullscreen closes whatever is at the front, which is the ad
    // this view was made for.
    fullscreenView_ = FullscreenAdView::Create(fullscreenLayer_.get(), *next.service, next.ad,
                                               [this](bool watchedToEnd) { FinishFullscreen(watchedToEnd); });
}

// The service hears of the close last, once the screen is in order: its callbacks may show the
// next ad at once.
void AdOverlay::FinishFullscreen(bool watchedToEnd) {
    if (fullscreen_.empty()) {
        return;
    }
    // A copy, because pop_front destroys the element and its service and id are still needed for
    // the last line.
    const Pending done = fullscreen_.front();
    fullscreen_.pop_front();
    // Before ShowNextFullscreen, which overwrites fullscreenView_.
    TakeDown(fullscreenView_ ? fullscreenView_->gameObject() : nullptr);
    ShowNextFullscreen();
    UpdateModal();
    // If this call presents a new ad and nothing else was waiting, Present sees the queue grow
    // from 0 to 1 and shows it at once.
    done.service->Closed(done.ad.id, watchedToEnd);
}

void AdOverlay::UpdateModal() {
    // A disabled overlay must not hold the pointer for ads the player cannot see, so queued ads
    // alone are not enough.
    modal_ = !fullscreen_.empty() && isActiveAndEnabled();
    engine::Input::SetPointerCaptured(modal_);
    if (modal_) {
        music_.Duck();
    } else if (music_.ducking()) {
        music_.Restore();
    }
}

// Banners and medium rectangles.

void AdOverlay::PlaceInlineAds() {
    if (!inlineLayer_) {
        return;
    }
    // Collected afresh on each call, so a rectangle taken down earlier in the frame no longer
    // counts as filling the slot.
    const std::vector<MrecAdView*> rectangles = mrecs();
    const std::vector<BannerAdView*> bands = banners();
    if (rectangles.empty() && bands.empty()) {
        return; // no need to look through the scene for a slot
    }
    const std::optional<engine::Rect> slot = FindSlot();
    for (MrecAdView* mrec : rectangles) {
        mrec->Place(slot ? *slot : FallbackMrecRect());
    }
    // A medium rectangle in the slot leaves no room for a banner's large view.
    const bool slotFree = slot && rectangles.empty();
    // Banners get the slot only when one was found and no rectangle is up; in the other cases they
    // get nullopt.
    for (BannerAdView* banner : bands) {
        banner->Place(slotFree ? slot : std::nullopt);
    }
}

// Of the active objects named "MRECSlot", the one that shows most (the result screen that is up;
// the other one waits hidden at alpha 0).
std::optional<engine::Rect> AdOverlay::FindSlot() const {
    const engine::RectTransform* best = nullptr;
    // Also the least alpha that counts: a slot must be above 0.01 to be chosen. During a crossfade
    // with alphas 0.4 and 0.7 the second wins; at equal alphas the one met first stays, as the
    // comparison is strict.
    float bestAlpha = 0.01f;
    auto visit = [&](const engine::GameObject& object) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
        if (rect && object.name() == kSlotName) {
            if (const float alpha = engine::CanvasGroup::GroupAlpha(object); alpha > bestAlpha) {
                best = rect;
                bestAlpha = alpha;
            }
        }
        // A match does not end the search, since a later slot may show more.
        return true;
    };
    engine::World& world = engine::World::Current();
    for (const auto& scene : world.scenes()) {
        for (const auto& root : scene->roots()) {
            root->Walk(false, visit);
        }
    }
    if (!best || !canvas_) {
        return std::nullopt;
    }
    const auto corners = best->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    const engine::Canvas* canvas = RootCanvasOf(*best->gameObject());
    // Screen pixels are the common ground here: the slot may sit on a camera canvas with its own
    // scale, while the ads are laid out in this overlay's units.
    const glm::vec2 a = ScreenPoint(canvas, corners[0]), b = ScreenPoint(canvas, corners[2]);
    const float scale = canvas_->scaleFactor();
    // Opposite corners are sorted, so a mirrored element still gives a proper rectangle. With
    // scale 0.5, pixels (100, 200) and (400, 450) become units (200, 400) and (800, 900).
    return engine::Rect{glm::min(a, b) / scale, glm::max(a, b) / scale};
}

engine::Rect AdOverlay::FallbackMrecRect() const {
    const float width =
        canvas_ && canvas_->rectTransform() ? canvas_->rectTransform()->size().x : GameDesign::Width;
    // Centred across the canvas: at 1080 units wide the left edge is (1080 - 600) / 2 = 240 and
    // the right edge 840.
    const glm::vec2 min((width - kMrecSize.x) / 2, BannerAdView::kHeight + kMrecGap);
    return {min, min + kMrecSize};
}

void AdOverlay::RemoveInline(const engine::AdService* service, int adId) {
    // banners() returns a separate vector, so taking views down does not disturb the loop.
    for (BannerAdView* banner : banners()) {
        if (banner->service() == service && (adId < 0 || banner->ad().id == adId)) {
            TakeDown(banner->gameObject());
        }
    }
    for (MrecAdView* mrec : mrecs()) {
        if (mrec->service() == service && (adId < 0 || mrec->ad().id == adId)) {
            TakeDown(mrec->gameObject());
        }
    }
}

// What is up.

FullscreenAdView* AdOverlay::fullscreenView() const {
    return fullscreenView_.get();
}

std::vector<BannerAdView*> AdOverlay::banners() const {
    std::vector<BannerAdView*> out;
    // A null layer gives an empty list, so callers need no check of their own.
    for (int i = 0; inlineLayer_ && i < inlineLayer_->childCount(); ++i) {
        engine::GameObject* child = inlineLayer_->GetChild(i)->gameObject();
        if (auto* banner = child->GetComponent<BannerAdView>(); banner && child->activeSelf()) {
            out.push_back(banner);
        }
    }
    return out;
}

std::vector<MrecAdView*> AdOverlay::mrecs() const {
    std::vector<MrecAdView*> out;
    for (int i = 0; inlineLayer_ && i < inlineLayer_->childCount(); ++i) {
        engine::GameObject* child = inlineLayer_->GetChild(i)->gameObject();
        if (auto* mrec = child->GetComponent<MrecAdView>(); mrec && child->activeSelf()) {
            out.push_back(mrec);
        }
    }
    return out;
}

const AdNote* AdOverlay::note() const {
    return note_.get();
}

} // namespace game
