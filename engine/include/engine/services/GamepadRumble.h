#pragma once

#include <cstdint>

struct _SDL_GameController;

namespace engine {

// Rumbles the first connected game controller that can. SDL's controller support starts on the
// first request (a run that never rumbles never touches it) and stops when this object goes; a
// controller plugged in later is found on the next request. Without one nothing happens.
class GamepadRumble {
public:
    GamepadRumble() = default;
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Motor strengths 0..65535; false when no controller rumbled.
    bool Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds);

private:
    bool EnsureSubsystem();
    _SDL_GameController* Controller();
    bool started_ = false;
    bool unavailable_ = false;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace engine
