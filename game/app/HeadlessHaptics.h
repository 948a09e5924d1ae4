#pragma once

#include "engine/services/HapticService.h"

namespace game {

// The vibration service of a headless run: there is no player holding a controller, so feedback is
// only kept in HapticController's log, and the game controller support a rumble needs (a few
// milliseconds of every run to start) is never started.
class HeadlessHaptics final : public engine::HapticService {
public:
    void Play(engine::HapticFeedback) override {}
};

} // namespace game
