/*
 * Stands in for an ad network, drawing fills, failures, latencies and revenue from a seeded random
 * generator. Load and Show change the ads and post events; Update advances the clock and delivers
 * the due ones in time order, changing the ad first and then telling the listener. ads_ owns the
 * ads, while held_ names the current ad of a format and unit. The presenter reports back through
 * calls such as Clicked and Closed. Loads fail until the Initialized event has been delivered.
 */
#include "engine/services/SimulatedAdService.h"

#include "engine/services/AdListener.h"
#include "engine/services/AdPresenter.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iterator>

namespace engine {

namespace {

// Native ad lines that read like a paid campaign. Each creative always gets the same pair (see
// LinesOf), as a real campaign shows the same text with the same art.
constexpr const char* kHeadlines[] = {"Ten new tricky levels", "Can you solve level 50?",
                                      "The puzzle everyone is talking about", "Train your brain in 5 minutes",
                                      "Relax with a cup of puzzles"};
constexpr const char* kCallsToAction[] = {"Play now", "Install", "Try it free", "Learn more"};

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

bool IsInline(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

bool IsValid(AdFormat format) {
    // The cast turns a negative value into a very large one, so one comparison checks both ends of
    // the range.
    return static_cast<unsigned>(format) < static_cast<unsigned>(kAdFormatCount);
}

// FNV-1a: a stable hash, so a creative's lines do not change with the standard library.
uint64_t StableHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

void LinesOf(const std::string& creative, AdInfo& ad) {
    const uint64_t hash = StableHash(creative);
    ad.headline = kHeadlines[hash % std::size(kHeadlines)];
    // Dividing first makes the second pick use a different part of the hash, so all 20 pairs are
    // possible. A hash of 23 gives headline 23 % 5 = 3 and call 23 / 5 % 4 = 0.
    ad.callToAction = kCallsToAction[(hash / std::size(kHeadlines)) % std::size(kCallsToAction)];
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fs", seconds);
    return text;
}

} // namespace

// A seed of 0 in the settings means the argument is used. random_ reads settings_ because the
// parameter has been moved from, so settings_ has to be declared before it.
SimulatedAdService::SimulatedAdService(AdServiceSettings settings, uint64_t seed)
    : settings_(std::move(settings)), random_(settings_.seed != 0 ? settings_.seed : seed) {
    for (int i = 0; i < kAdFormatCount; ++i) {
        failuresLeft_[i] = std::max(0, settings_.formats[i].failFirstLoads);
    }
}

void SimulatedAdService::Initialize(std::function<void(const Configuration&)> done) {
    Post(settings_.initLatency, {Call::Initialized, {}, {}, std::move(done)});
}

SimulatedAdService::Configuration SimulatedAdService::MakeConfiguration() const {
    Configuration configuration;
    // The configured country wins over the device region, and "US" is used when both are empty.
    configuration.countryCode = !settings_.countryCode.empty()    ? settings_.countryCode
                                : !settings_.deviceRegion.empty() ? settings_.deviceRegion
                                                                  : "US";
    configuration.consentGiven = settings_.consentGiven;
    configuration.consentRequired = settings_.consentRequired;
    configuration.density = settings_.density;
    return configuration;
}

int SimulatedAdService::Load(AdFormat format, const std::string& adUnitId) {
    assert(IsValid(format) && "Load of an unknown ad format");
    // In builds with NDEBUG the assert is gone, and this test keeps a bad format from indexing the
    // per-format data.
    if (!IsValid(format)) {
        return 0;
    }
    const bool native = format == AdFormat::Native;
    // A format and unit have one slot. A Load while its ad is loading or loaded returns the same
    // id and posts nothing new. Native ads have no slot, so each Load makes another ad.
    if (!native) {
        if (auto held = held_.find({format, adUnitId}); held != held_.end()) {
            return held->second;
        }
    }
    Ad ad;
    ad.info.id = nextId_++;
    ad.info.format = format;
    ad.info.adUnitId = adUnitId;
    double latency = 0;
    // A load before initialization still gets an id, and its failure arrives as an event in the
    // next Update, the same way as a missing fill.
    const std::string error = initialized_ ? Draw(ad, latency) : "The service is not initialized";
    const int id = ad.info.id;
    // Copied here because the next line moves the ad away.
    AdInfo loadInfo = ad.info;
    ads_.emplace(id, std::move(ad));
    if (!native) {
        held_[{format, adUnitId}] = id;
    }
    Post(latency, {error.empty() ? Call::Loaded : Call::LoadFailed, std::move(loadInfo), error, {}});
    return id;
}

// The fill draw happens even when failFirstLoads fails the load, so that the outcomes of the later
// loads do not depend on it.
std::string SimulatedAdService::Draw(Ad& ad, double& latency) {
    const AdServiceSettings::Format& settings = settings_.format(ad.info.format);
    // The latency is drawn before the fill, so a load without a fill takes time as well. Changing
    // the order of the draws changes what a given seed produces.
    latency = Uniform(settings.latency.x, settings.latency.y);
    bool fills = Chance(settings.fillRate);
    if (int& failures = failuresLeft_[static_cast<int>(ad.info.format)]; failures > 0) {
        --failures;
        fills = false;
    }
    if (!fills) {
        ad.info.responseInfo = "no fill latency=" + Seconds(latency);
        return "No fill";
    }
    Fill(ad, latency);
    return {};
}

void SimulatedAdService::Fill(Ad& ad, double latency) {
    const AdServiceSettings::Format& settings = settings_.format(ad.info.format);
    AdInfo& info = ad.info;
    info.networkName = Pick(settings_.networks);
    info.creative = Pick(settings_.creatives);
    info.revenue = Uniform(settings.revenue.x, settings.revenue.y);
    info.duration = settings.duration;
    // The chance is drawn for banners alone, so the number of draws used up depends on the format.
    info.collapsible = info.format == AdFormat::Banner && Chance(settings.collapsibleRate);
    if (info.format == AdFormat::Native) {
        info.images = settings_.nativeImages;
        LinesOf(info.creative, info);
    }
    info.responseInfo = "network=" + info.networkName + " latency=" + Seconds(latency);
}

bool SimulatedAdService::IsReady(AdFormat format, const std::string& adUnitId) const {
    return HeldAd(format, adUnitId) != nullptr;
}

std::optional<AdInfo> SimulatedAdService::Held(AdFormat format, const std::string& adUnitId) const {
    if (const Ad* ad = HeldAd(format, adUnitId)) {
        return ad->info;
    }
    return std::nullopt;
}

const SimulatedAdService::Ad* SimulatedAdService::HeldAd(AdFormat format, const std::string& adUnitId) const {
    auto held = held_.find({format, adUnitId});
    if (held == held_.end()) {
        return nullptr;
    }
    auto ad = ads_.find(held->second);
    // An ad that is still loading occupies the slot but counts as absent here, so IsReady, Held
    // and Show do not see it. The pointer is good only until the ad is erased.
    return ad != ads_.end() && ad->second.state == State::Loaded ? &ad->second : nullptr;
}

// True means the attempt was accepted; a DisplayFailed event may still follow. Native ads give
// false here, as their impressions go through RegisterNativeView.
bool SimulatedAdService::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    const Ad* ad = HeldAd(format, adUnitId);
    if (!ad) {
        return false;
    }
    const int id = ad->info.id;
    if (IsFullScreen(format)) {
        held_.erase({format, adUnitId});
        return ShowFullScreen(id, placement);
    }
    return IsInline(format) && ShowInline(id, placement);
}

// The ad leaves its unit's slot (the next one can load) and shows until the presenter closes it.
// Its callbacks are posted before the presenter hears of it, so an answer from inside Present
// queues behind them.
bool SimulatedAdService::ShowFullScreen(int adId, const std::string& placement) {
    Ad& ad = ads_.at(adId);
    ad.info.placement = placement;
    // A copy, because the presenter may call Closed from inside Present, and that erases the ad.
    const AdInfo info = ad.info;
    if (Chance(settings_.format(info.format).displayFailRate)) {
        // The ad stays in ads_ until its failure is delivered. Meanwhile IsShowing reports it and
        // Closed ignores it.
        ad.state = State::DisplayFailing;
        Post(0, {Call::DisplayFailed, info, "Display failed", {}});
        return true;
    }
    ad.state = State::Showing;
    Post(0, {Call::Displayed, info, {}, {}});
    Post(0, {Call::RevenuePaid, info, {}, {}});
    if (presenter_) {
        presenter_->Present(*this, info);
    }
    return true;
}

// A banner or medium rectangle stays held; each time it goes on screen is an impression.
bool SimulatedAdService::ShowInline(int adId, const std::string& placement) {
    Ad& ad = ads_.at(adId);
    // Showing an ad that is already on screen succeeds without a new impression, and its placement
    // stays the same.
    if (ad.onScreen) {
        return true;
    }
    ad.info.placement = placement;
    const AdInfo info = ad.info;
    if (Chance(settings_.format(info.format).displayFailRate)) {
        // The ad stays loaded and in its slot, so Show can be tried again; a full-screen ad is
        // dropped after such a failure.
        Post(0, {Call::DisplayFailed, info, "Display failed", {}});
        return true;
    }
    ad.onScreen = true;
    Post(0, {Call::Displayed, info, {}, {}});
    Post(0, {Call::RevenuePaid, info, {}, {}});
    if (presenter_) {
        presenter_->Present(*this, info);
    }
    return true;
}

void SimulatedAdService::Hide(AdFormat format, const std::string& adUnitId) {
    auto held = held_.find({format, adUnitId});
    Ad* ad = held != held_.end() ? Find(held->second) : nullptr;
    if (!ad || !ad->onScreen) {
        return;
    }
    // The ad keeps its slot, and a later Show brings it back as a new impression. The flag is
    // cleared before the presenter hears, so a call from inside Withdraw finds the ad off screen.
    ad->onScreen = false;
    const AdInfo info = ad->info;
    if (presenter_) {
        presenter_->Withdraw(*this, info);
    }
}

// A load still in flight for a forgotten ad finds no ad when it completes and reports nothing.
void SimulatedAdService::Destroy(AdFormat format, const std::string& adUnitId) {
    // With no slot to look up, every native ad of the unit goes, those still loading included.
    if (format == AdFormat::Native) {
        for (auto it = ads_.begin(); it != ads_.end();) {
            const bool match = it->second.info.format == format && it->second.info.adUnitId == adUnitId;
            it = match ? ads_.erase(it) : std::next(it);
        }
        return;
    }
    auto held = held_.find({format, adUnitId});
    if (held == held_.end()) {
        return;
    }
    const int id = held->second;
    // Slot and ad are removed before the presenter is told, so a Load from inside Withdraw starts
    // afresh. A full-screen ad that is showing has already left its slot and is not touched.
    held_.erase(held);
    auto it = ads_.find(id);
    if (it == ads_.end()) {
        return;
    }
    const bool onScreen = it->second.onScreen;
    const AdInfo info = it->second.info;
    ads_.erase(it);
    if (onScreen && presenter_) {
        presenter_->Withdraw(*this, info);
    }
}

bool SimulatedAdService::IsShowing(AdFormat format, const std::string& adUnitId) const {
    if (IsInline(format)) {
        const Ad* ad = HeldAd(format, adUnitId);
        return ad && ad->onScreen;
    }
    // Full-screen ads left held_ when they were shown, so the search goes through the ads
    // themselves.
    for (const auto& [id, ad] : ads_) {
        const bool showing = ad.state == State::Showing || ad.state == State::DisplayFailing;
        if (showing && ad.info.format == format && ad.info.adUnitId == adUnitId) {
            return true;
        }
    }
    return false;
}

bool SimulatedAdService::RegisterNativeView(int adId, bool adChoicesLogo) {
    Ad* ad = Find(adId);
    if (!ad || ad->info.format != AdFormat::Native || ad->state != State::Loaded) {
        return false;
    }
    // Each attempt draws again, so a view that failed to register may succeed on the next try.
    if (Chance(settings_.nativeRegisterFailRate)) {
        return false;
    }
    // Revenue is posted once per ad, however often it is registered. With adChoicesLogo set, the
    // view registers but no impression is counted.
    if (!adChoicesLogo && !ad->impression) {
        ad->impression = true;
        Post(0, {Call::RevenuePaid, ad->info, {}, {}});
    }
    return true;
}

void SimulatedAdService::Clicked(int adId) {
    const Ad* ad = Find(adId);
    // The three tests cover a full-screen ad, an inline ad on screen and a native ad that has had
    // its impression; other clicks are ignored.
    if (ad && (ad->state == State::Showing || ad->onScreen || ad->impression)) {
        Answer(ad->info, {Call::Clicked});
    }
}

void SimulatedAdService::Expanded(int adId) {
    const Ad* ad = Find(adId);
    if (ad && ad->onScreen) {
        Answer(ad->info, {Call::Expanded});
    }
}

void SimulatedAdService::Collapsed(int adId) {
    const Ad* ad = Find(adId);
    if (ad && ad->onScreen) {
        Answer(ad->info, {Call::Collapsed});
    }
}

void SimulatedAdService::Closed(int adId, bool watchedToEnd) {
    const Ad* ad = Find(adId);
    if (!ad || ad->state != State::Showing) {
        return;
    }
    const AdInfo info = ad->info;
    // Erased before the callbacks run, so a second Closed for this ad finds nothing and cannot
    // reward twice.
    ads_.erase(adId);
    if (watchedToEnd && info.format == AdFormat::Rewarded) {
        // The reward is heard before the close.
        Answer(info, {Call::Rewarded, Call::Hidden});
    } else {
        Answer(info, {Call::Hidden});
    }
}

// Events posted while Update delivers (a Load from inside a callback, say) wait for the next
// Update, so a listener that reloads on every failure cannot hold one Update forever.
void SimulatedAdService::Update(float seconds) {
    if (seconds > 0) { // NaN and negative steps leave the clock where it is
        clock_ += seconds;
    }
    const uint64_t postedBefore = posted_;
    while (!events_.empty()) {
        auto first = events_.begin();
        // Events are numbered as they are posted: with posted_ at 7 on entry, those numbered 0 to
        // 6 may go out. Stopping at the first newer one skips nothing, since it is due at clock_
        // or later and a tie sorts it behind older events.
        if (first->first.first > clock_ || first->first.second >= postedBefore) {
            break;
        }
        Event event = std::move(first->second);
        // Removed before delivery, or Pending would still count it and an answer given from its
        // own callback would be queued and not delivered at once.
        events_.erase(first);
        Deliver(event);
    }
}

void SimulatedAdService::Post(double delay, Event event) {
    const double due = clock_ + (delay > 0 ? delay : 0); // a NaN delay would break the queue's order
    // The number breaks ties, so events due at the same time keep their posting order, such as
    // Displayed before RevenuePaid.
    events_.emplace(EventKey{due, posted_++}, std::move(event));
}

// The presenter's answers come from the game's frame and are delivered at once, unless callbacks of
// that ad still wait in the queue: then they follow those, so no close is heard before its display.
// `ad` is a copy: a callback may forget the ad it is about.
void SimulatedAdService::Answer(AdInfo ad, std::initializer_list<Call> calls) {
    if (Pending(ad.id)) {
        for (Call call : calls) {
            Post(0, {call, ad, {}, {}});
        }
        return;
    }
    for (Call call : calls) {
        Event event{call, ad, {}, {}};
        Deliver(event);
    }
}

bool SimulatedAdService::Pending(int adId) const {
    for (const auto& [key, event] : events_) {
        // An Initialized event belongs to no ad, so the id in its empty ad info must not count as
        // a match.
        if (event.ad.id == adId && event.call != Call::Initialized) {
            return true;
        }
    }
    return false;
}

// Applies what the event means to the ad (it may be gone: destroyed while its load was in flight),
// then tells the listener.
void SimulatedAdService::Deliver(Event& event) {
    switch (event.call) {
    case Call::Initialized:
        // Set before `done` runs, so `done` can already load ads. The listener is not told of this
        // event.
        initialized_ = true;
        configuration_ = MakeConfiguration();
        if (event.done) {
            event.done(configuration_);
        }
        return;
    case Call::Loaded: {
        Ad* ad = Find(event.ad.id);
        if (!ad || ad->state != State::Loading) {
            return;
        }
        // The state changes before the listener is told, so it can show the ad from inside
        // OnAdLoaded.
        ad->state = State::Loaded;
        event.ad = ad->info;
        break;
    }
    case Call::LoadFailed: {
        if (!Find(event.ad.id)) {
            return;
        }
        // The ad and its slot go before the listener is told. Otherwise a Load from inside
        // OnAdLoadFailed would get the failed ad's id back and start nothing.
        ads_.erase(event.ad.id);
        // The slot is cleared only if it names this ad; a native ad has none.
        if (auto held = held_.find({event.ad.format, event.ad.adUnitId});
            held != held_.end() && held->second == event.ad.id) {
            held_.erase(held);
        }
        break;
    }
    case Call::DisplayFailed:
        // Only a full-screen ad is in this state; an inline ad stays loaded and keeps its slot.
        if (const Ad* ad = Find(event.ad.id); ad && ad->state == State::DisplayFailing) {
            ads_.erase(event.ad.id);
        }
        break;
    default:
        break;
    }
    Notify(event);
}

void SimulatedAdService::Notify(const Event& event) {
    AdListener* listener = listener_;
    // Without a listener just the callback is lost, as Deliver has already applied the event to
    // the ad.
    if (!listener) {
        return;
    }
    const AdInfo& ad = event.ad;
    switch (event.call) {
    case Call::Initialized:
        break;
    case Call::Loaded:
        listener->OnAdLoaded(ad);
        break;
    case Call::LoadFailed:
        listener->OnAdLoadFailed(ad, event.error);
        break;
    case Call::Displayed:
        listener->OnAdDisplayed(ad);
        break;
    case Call::DisplayFailed:
        listener->OnAdDisplayFailed(ad, event.error);
        break;
    case Call::Clicked:
        listener->OnAdClicked(ad);
        break;
    case Call::Hidden:
        listener->OnAdHidden(ad);
        break;
    case Call::Rewarded:
        listener->OnAdRewarded(ad);
        break;
    case Call::RevenuePaid:
        listener->OnAdRevenuePaid(ad);
        break;
    case Call::Expanded:
        listener->OnAdExpanded(ad);
        break;
    case Call::Collapsed:
        listener->OnAdCollapsed(ad);
        break;
    }
}

SimulatedAdService::Ad* SimulatedAdService::Find(int adId) {
    auto it = ads_.find(adId);
    return it != ads_.end() ? &it->second : nullptr;
}

// 53 random bits: the same seed gives the same outcomes with any standard library.
double SimulatedAdService::Unit() {
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

bool SimulatedAdService::Chance(float probability) {
    // Unit stays below 1, so a probability of 1 always succeeds and 0 never does. A draw is used
    // up in both cases, which keeps the later ones in step.
    return Unit() < probability;
}

double SimulatedAdService::Uniform(float lo, float hi) {
    // Gives `lo` up to just about `hi`. Equal bounds give that value but still use up a draw.
    return lo + (double(hi) - lo) * Unit();
}

const std::string& SimulatedAdService::Pick(const std::vector<std::string>& names) {
    // Static, because a reference to it is returned. An empty list uses up no draw.
    static const std::string kNone;
    if (names.empty()) {
        return kNone;
    }
    const auto index = static_cast<size_t>(Unit() * static_cast<double>(names.size()));
    // With 3 names and a draw of 0.5 the index is 1. The min covers a product that rounds up to
    // the size, which would be one past the end.
    return names[std::min(index, names.size() - 1)];
}

} // namespace engine
