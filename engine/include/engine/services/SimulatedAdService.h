#pragma once

#include "engine/services/AdService.h"
#include "engine/services/AdServiceSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// An ad service of our own that behaves like a real network from the game's side: loads take a
// latency and fill or fail by the settings, shown ads go through the presenter and stay until it
// answers, a rewarded video pays only when watched to its end, and every impression pays a
// revenue. Outcomes come from its own random source (seeded from the settings or the caller), so
// ads never disturb the game's random numbers and a seeded run always sees the same ads.
//
// Callbacks caused by Load, Show and RegisterNativeView wait for the next Update (loads for their
// latency); the presenter's answers are delivered at once unless callbacks of that ad still wait,
// which they then follow. A failed display ends the show when OnAdDisplayFailed is delivered. A
// native ad counts as on screen (it can be clicked) once its image view is registered; Destroy of
// the native format forgets every native ad of that unit. Behaviour in docs/ads.md.
class SimulatedAdService : public AdService {
public:
    SimulatedAdService(AdServiceSettings settings, uint64_t seed);

    const std::string& name() const override { return settings_.name; }
    void SetListener(AdListener* listener) override { listener_ = listener; }
    void SetPresenter(AdPresenter* presenter) override { presenter_ = presenter; }

    void Initialize(std::function<void(const Configuration&)> done) override;
    bool initialized() const override { return initialized_; }
    const Configuration& configuration() const override { return configuration_; }

    int Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    std::optional<AdInfo> Held(AdFormat format, const std::string& adUnitId) const override;
    bool Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void Hide(AdFormat format, const std::string& adUnitId) override;
    void Destroy(AdFormat format, const std::string& adUnitId) override;
    bool IsShowing(AdFormat format, const std::string& adUnitId) const override;
    bool RegisterNativeView(int adId, bool adChoicesLogo) override;

    void Clicked(int adId) override;
    void Expanded(int adId) override;
    void Collapsed(int adId) override;
    void Closed(int adId, bool watchedToEnd) override;

    void Update(float seconds) override;

    const AdServiceSettings& settings() const { return settings_; }

private:
    enum class State { Loading, Loaded, Showing, DisplayFailing };
    // One ad from its Load until it fails, is closed or is destroyed. The outcome of the load is
    // drawn at Load time; the listener hears of it when its latency is over.
    struct Ad {
        AdInfo info;
        State state = State::Loading;
        bool onScreen = false;   // banners and medium rectangles
        bool impression = false; // native ads: an image view was registered
    };
    enum class Call {
        Initialized,
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        Rewarded,
        RevenuePaid,
        Expanded,
        Collapsed
    };
    // A callback waiting for its time. `ad` is the ad as it was when the callback was posted.
    struct Event {
        Call call;
        AdInfo ad;
        std::string error;
        std::function<void(const Configuration&)> done; // Initialized only
    };
    using Slot = std::pair<AdFormat, std::string>;
    using EventKey = std::pair<double, uint64_t>; // due time, then order of posting

    std::string Draw(Ad& ad, double& latency);
    void Fill(Ad& ad, double latency);
    bool ShowFullScreen(int adId, const std::string& placement);
    bool ShowInline(int adId, const std::string& placement);
    void Post(double delay, Event event);
    void Answer(AdInfo ad, std::initializer_list<Call> calls);
    bool Pending(int adId) const;
    void Deliver(Event& event);
    void Notify(const Event& event);
    Ad* Find(int adId);
    const Ad* HeldAd(AdFormat format, const std::string& adUnitId) const;
    Configuration MakeConfiguration() const;
    double Unit();
    bool Chance(float probability);
    double Uniform(float lo, float hi);
    const std::string& Pick(const std::vector<std::string>& names);

    AdServiceSettings settings_;
    std::mt19937_64 random_;
    AdListener* listener_ = nullptr;
    AdPresenter* presenter_ = nullptr;
    bool initialized_ = false;
    Configuration configuration_;
    double clock_ = 0; // seconds of Update time
    int nextId_ = 1;
    uint64_t posted_ = 0; // events posted so far, the order of the next one
    std::array<int, kAdFormatCount> failuresLeft_{};
    std::map<int, Ad> ads_;
    std::map<Slot, int> held_; // the held or loading ad of each unit (not native ads)
    std::map<EventKey, Event> events_;
};

} // namespace engine
