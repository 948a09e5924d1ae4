#pragma once

namespace game {

// The numbers the game's scenes and art are made for, handed to the engine at start
// (engine::DesignSpace): a 1080 x 1920 portrait screen, and a stage camera showing 10 world units
// over its 1920 pixels, so 192 design pixels make one unit.
struct GameDesign {
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;
    static constexpr float PixelsPerUnit = 192.0f;
};

} // namespace game
