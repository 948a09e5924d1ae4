/*
 * Passes haptic requests to one shared backend and keeps a bounded log of them. TriggerHaptic
 * filters the request, logs it, then translates it for the backend. Log and backend live in a
 * static state shared by all controllers, so the static methods work with no controller alive. A
 * controller that finds no backend at Awake supplies and owns a rumble service.
 */
#include "game/haptics/HapticController.h"

#include "engine/core/Time.h"
#include "engine/services/RumbleHapticService.h"

#include "game/core/GlobalController.h"

namespace game {

namespace {
struct HapticState {
    std::deque<HapticRequest> requests;
    // Not owned: whoever sets a service must clear it here before destroying it.
    engine::HapticService* backend = nullptr;
};
HapticState& state() {
    static HapticState s;
    return s;
}

// Relies on Warning being the lowest and Selection the highest value, with no gaps between; a new
// kind outside that range would be dropped. The check matters because Reflect casts a plain int
// from scene data.
bool IsKnown(HapticType type) {
    const auto raw = static_cast<std::int32_t>(type);
    return raw >= static_cast<std::int32_t>(HapticType::Warning) &&
           raw <= static_cast<std::int32_t>(HapticType::Selection);
}
} // namespace

void HapticController::TriggerHaptic(HapticType type) {
    if (!GlobalController::IsHapticOn || !IsKnown(type)) {
        return;
    }
    HapticState& s = state();
    // Drops the oldest entry first, so the log never grows past kLogCapacity.
    if (s.requests.size() == kLogCapacity) {
        s.requests.pop_front();
    }
    s.requests.push_back({type, engine::Time::unscaledTime()});
    // The request is logged even without a backend, so Requests shows what was asked for, not what
    // the device played.
    if (s.backend) {
        s.backend->Play(FeedbackOf(type));
    }
}

// Returns the live log, so later triggers and ClearRequests change what the caller sees.
const std::deque<HapticRequest>& HapticController::Requests() {
    return state().requests;
}

void HapticController::ClearRequests() {
    state().requests.clear();
}

engine::HapticFeedback HapticController::FeedbackOf(HapticType type) {
    using engine::HapticFeedback;
    switch (type) {
    case HapticType::Warning:
        return HapticFeedback::Warning;
    case HapticType::Failure:
        return HapticFeedback::Failure;
    case HapticType::Success:
        return HapticFeedback::Success;
    case HapticType::Light:
        return HapticFeedback::Light;
    case HapticType::Medium:
        return HapticFeedback::Medium;
    case HapticType::Heavy:
        return HapticFeedback::Heavy;
    case HapticType::Default:
        return HapticFeedback::Default;
    case HapticType::Vibrate:
        return HapticFeedback::Vibrate;
    case HapticType::Selection:
        return HapticFeedback::Selection;
    }
    // Reached only by a value that matches no enumerator, which TriggerHaptic has already filtered
    // out.
    return HapticFeedback::Default;
}

void HapticController::SetBackend(engine::HapticService* service) {
    state().backend = service;
}

engine::HapticService* HapticController::Backend() {
    return state().backend;
}

HapticController::HapticController() = default;

HapticController::~HapticController() {
    // Also covers a controller destroyed before its OnDestroy (a world cleared at shutdown).
    if (rumble_ && Backend() == rumble_.get()) {
        SetBackend(nullptr);
    }
}

void HapticController::Reflect(engine::FieldVisitor& v) {
    v.Method("TriggerHaptic", [](int type) { TriggerHaptic(static_cast<HapticType>(type)); });
}

void HapticController::Awake() {
    // A service set earlier through SetBackend is kept, and rumble_ then stays null.
    if (!Backend()) {
        rumble_ = std::make_unique<engine::RumbleHapticService>();
        SetBackend(rumble_.get());
    }
}

void HapticController::OnDestroy() {
    // Clears the shared pointer only if it is still this controller's service, so a replacement
    // set meanwhile survives. This must come before the reset, or the state would point at a freed
    // object.
    if (rumble_ && Backend() == rumble_.get()) {
        SetBackend(nullptr);
    }
    rumble_.reset();
}

} // namespace game
