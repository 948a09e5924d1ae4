#pragma once

#include "engine/services/AdFormat.h"
#include "engine/services/AdInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class AdListener;
class AdPresenter;

// An ad network as a game sees it: initialise, load each format for an ad unit, show it, hear its
// callbacks (AdListener). It knows nothing of the game's placements or screens; what it shows is
// drawn by the AdPresenter. Main thread only; time advances through Update.
//
// Held ads: one per (format, ad unit) for banners, medium rectangles and full-screen formats (a
// Load while one is held or in flight for that unit does nothing and returns its id); every native
// Load makes an ad of its own.
class AdService {
public:
    // What the service learned at initialisation.
    struct Configuration {
        std::string countryCode;      // two-letter ISO code of the user's country ("US")
        bool consentGiven = true;     // the user agreed to personalised ads
        bool consentRequired = false; // the user lives where a consent law applies
        float density = 3;            // screen pixels per density-independent pixel
    };

    virtual ~AdService() = default;

    virtual const std::string& name() const = 0;
    // Neither is owned; both must outlive the service or be reset to null first.
    virtual void SetListener(AdListener* listener) = 0;
    virtual void SetPresenter(AdPresenter* presenter) = 0;

    // `done` runs from a later Update once the service is up. Loads before that fail.
    virtual void Initialize(std::function<void(const Configuration&)> done) = 0;
    virtual bool initialized() const = 0;
    virtual const Configuration& configuration() const = 0;

    // Starts a load; its result arrives as OnAdLoaded or OnAdLoadFailed. Returns the ad's id.
    virtual int Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // The held, loaded ad of that unit (not native ads).
    virtual std::optional<AdInfo> Held(AdFormat format, const std::string& adUnitId) const = 0;
    // Puts the held ad on screen through the presenter. A full-screen ad is used up by its show
    // (load the next one); a banner or medium rectangle stays held and can be shown again.
    // False (and nothing happens) when none is loaded.
    virtual bool Show(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;
    // Banners and medium rectangles: off the screen, still held.
    virtual void Hide(AdFormat format, const std::string& adUnitId) = 0;
    // Forgets the held ad (taking it off the screen) and any load in flight for that unit.
    virtual void Destroy(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsShowing(AdFormat format, const std::string& adUnitId) const = 0;

    // Native ads: registering the objects that show the ad's images or its ad-choices logo counts
    // the impression; false when the network refuses the view.
    virtual bool RegisterNativeView(int adId, bool adChoicesLogo) = 0;

    // The presenter's answers about an ad on screen.
    virtual void Clicked(int adId) = 0;
    virtual void Expanded(int adId) = 0;
    virtual void Collapsed(int adId) = 0;
    // The player closed a full-screen ad; `watchedToEnd` pays a rewarded video's reward first.
    virtual void Closed(int adId, bool watchedToEnd) = 0;

    // Advances the service's clock (seconds) and delivers the callbacks that fall due.
    virtual void Update(float seconds) = 0;
};

} // namespace engine
