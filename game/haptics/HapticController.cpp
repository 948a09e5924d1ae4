#include "game/haptics/HapticController.h"

#include "engine/core/Time.h"

#include "game/core/GlobalController.h"
#include "game/haptics/RumbleHapticBackend.h"

namespace game {

namespace {
struct HapticState {
    std::deque<HapticRequest> requests;
    HapticBackend* backend = nullptr;
};
HapticState& state() {
    static HapticState s;
    return s;
}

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
    if (s.requests.size() == kLogCapacity) {
        s.requests.pop_front();
    }
    s.requests.push_back({type, engine::Time::unscaledTime()});
    if (s.backend) {
        s.backend->Play(type);
    }
}

const std::deque<HapticRequest>& HapticController::Requests() {
    return state().requests;
}

void HapticController::ClearRequests() {
    state().requests.clear();
}

void HapticController::SetBackend(HapticBackend* backend) {
    state().backend = backend;
}

HapticBackend* HapticController::Backend() {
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
    if (!Backend()) {
        rumble_ = std::make_unique<RumbleHapticBackend>();
        SetBackend(rumble_.get());
    }
}

void HapticController::OnDestroy() {
    if (rumble_ && Backend() == rumble_.get()) {
        SetBackend(nullptr);
    }
    rumble_.reset();
}

} // namespace game
