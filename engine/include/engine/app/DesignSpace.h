#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The space a game's scenes are made in: the screen size they are laid out on (design pixels) and
// how many design pixels make one world unit. The game hands both to Application::Game; the
// application sets them here before anything starts, and the engine reads them from here alone:
// input script points, the default window, the screen before a device reports one, a canvas
// scaler's default reference resolution, sprites without a sidecar and a skeleton's default scale.
// A bare engine (a tool, a test) keeps the neutral values until it sets its own.
class DesignSpace {
public:
    static constexpr float kNeutralWidth = 720.0f;
    static constexpr float kNeutralHeight = 1280.0f;
    // As Sprite::kDefaultPixelsPerUnit: a sprite made without settings.
    static constexpr float kNeutralPixelsPerUnit = 100.0f;

    static glm::vec2 size() { return size_; }
    static float pixelsPerUnit() { return pixelsPerUnit_; }
    // Both must be positive and finite; otherwise the error is logged and nothing changes.
    static bool Set(glm::vec2 size, float pixelsPerUnit);
    static void Reset();

private:
    static inline glm::vec2 size_{kNeutralWidth, kNeutralHeight};
    static inline float pixelsPerUnit_ = kNeutralPixelsPerUnit;
};

} // namespace engine
