#pragma once

#include "engine/core/Ref.h"
#include "engine/services/AdPresenter.h"
#include "engine/ui/Rect.h"

#include "game/ads/MusicDucker.h"
#include "game/core/Singleton.h"

#include <glm/vec2.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace game {

class AdNote;
class BannerAdView;
class FullscreenAdView;
class MrecAdView;

// Puts the ad services' ads on the screen in the game's own art (docs/ads.md, "What the player
// sees"). It lives on the persistent root with its canvas (an overlay canvas above every other
// one), so it covers every screen, the splash screen included.
//
// - Full-screen ads (interstitial, rewarded video, app-open ad) cover the whole window, one at a
//   time in the order they came: while one is up the scene gets no pointer (Input's capture; the
//   ad's dimmer takes every press), the music ducks, and the service hears Closed when the player
//   leaves the ad.
// - Banners take a band along the window's bottom edge (BannerAdView::kHeight canvas units); a
//   collapsible one opens large over the screen's slot.
// - Medium rectangles fill the screen's slot: the active object named "MRECSlot" that shows (the
//   result screens), or else a place centred just above the banner band.
// - ShowMessage: a short note above everything.
//
// A service must outlive its ads on the screen or call ForgetService before it goes.
class AdOverlay : public Singleton<AdOverlay>, public engine::AdPresenter {
public:
    static constexpr const char* kSlotName = "MRECSlot";
    // A medium rectangle with no slot on the screen: 300 x 250 at twice the size, 20 above the band.
    static constexpr glm::vec2 kMrecSize{600, 500};
    static constexpr float kMrecGap = 20;

    void Present(engine::AdService& service, const engine::AdInfo& ad) override;
    void Withdraw(engine::AdService& service, const engine::AdInfo& ad) override;
    // An interstitial, rewarded or app-open ad is up.
    bool IsShowingFullscreen() const;
    // A short note above everything (about 2.5 s, then it fades).
    void ShowMessage(const std::string& text, float seconds = 2.5f);
    // The baked picture of a house ad creative for a native card ("robot" -> its 1200 x 627 image);
    // empty when there is no such creative.
    static std::string NativeImagePath(const std::string& creative, glm::ivec2 size);
    // Takes a service's ads off the screen without a word to it: the service is going away.
    void ForgetService(const engine::AdService& service);

    // What is up, for the game's tests and tools.
    FullscreenAdView* fullscreenView() const;
    std::vector<BannerAdView*> banners() const;
    std::vector<MrecAdView*> mrecs() const;
    const AdNote* note() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Pending {
        engine::AdService* service;
        engine::AdInfo ad;
    };

    void EnsureCanvas();
    void FitToScreen();
    // Tells the player, once, what became of the saved progress (restored, unreadable, not saved).
    void ShowSavedProgressNotice();
    engine::RectTransform* Layer(const char* name);
    void ShowNextFullscreen();
    void FinishFullscreen(bool watchedToEnd);
    void UpdateModal();
    void PlaceInlineAds();
    // The showing slot's rectangle in this canvas's units, if the screen has one.
    std::optional<engine::Rect> FindSlot() const;
    engine::Rect FallbackMrecRect() const;
    void RemoveInline(const engine::AdService* service, int adId);

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Ref<engine::RectTransform> inlineLayer_, fullscreenLayer_;
    engine::Ref<AdNote> note_;
    std::deque<Pending> fullscreen_; // the front one is on the screen
    engine::Ref<FullscreenAdView> fullscreenView_;
    MusicDucker music_;
    bool modal_ = false;
};

} // namespace game
