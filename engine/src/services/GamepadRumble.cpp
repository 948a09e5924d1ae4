/*
 * Rumbles the first attached game controller that supports it. Rumble starts SDL's controller
 * subsystem on first use, then has Controller return the open device or look for one, so pads can
 * come and go between calls.
 */
#include "engine/services/GamepadRumble.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

GamepadRumble::~GamepadRumble() {
    // The device is closed before the subsystem it belongs to shuts down.
    if (controller_) {
        SDL_GameControllerClose(controller_);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool GamepadRumble::EnsureSubsystem() {
    if (started_) {
        return true;
    }
    if (unavailable_) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Remembered so that later calls neither retry nor log again.
        unavailable_ = true;
        Log::Info("Game controller support unavailable ({0}); no rumble", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

SDL_GameController* GamepadRumble::Controller() {
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // Skipped while a controller is open. One without rumble is closed again, or each new scan
    // would open it once more.
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate)) {
            controller_ = candidate;
        } else if (candidate) {
            SDL_GameControllerClose(candidate);
        }
    }
    return controller_;
}

bool GamepadRumble::Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds) {
    if (!EnsureSubsystem()) {
        return false;
    }
    SDL_GameController* controller = Controller();
    return controller && SDL_GameControllerRumble(controller, low, high, milliseconds) == 0;
}

} // namespace engine
