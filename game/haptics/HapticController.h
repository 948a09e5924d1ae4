#pragma once

#include "engine/core/Behaviour.h"
#include "engine/services/HapticFeedback.h"

#include "game/haptics/HapticRequest.h"
#include "game/haptics/HapticType.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace engine {
class HapticService;
class RumbleHapticService;
} // namespace engine

namespace game {

// The one way game code asks for vibration feedback. It honours the player's setting
// (GlobalController::IsHapticOn) and hands each request to the platform's vibration service; every
// request handed on is also kept in a short log (the latest kLogCapacity) that tests read. Main
// thread only.
//
// As a component (on the persistent root) it installs the desktop service, a game controller
// rumble, for as long as it lives, unless a service is already installed.
class HapticController : public engine::Behaviour {
public:
    static constexpr std::size_t kLogCapacity = 256;

    // Nothing when haptics are off or `type` is not a HapticType; otherwise one feedback.
    static void TriggerHaptic(HapticType type);

    static const std::deque<HapticRequest>& Requests();
    static void ClearRequests();

    // The service requests go to (not owned; null: they are only logged).
    static void SetBackend(engine::HapticService* service);
    static engine::HapticService* Backend();
    // The service's kind for each of the game's kinds.
    static engine::HapticFeedback FeedbackOf(HapticType type);

    HapticController();
    ~HapticController() override;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::RumbleHapticService> rumble_;
};

} // namespace game
