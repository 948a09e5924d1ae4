#pragma once

#include <string_view>

namespace game {

// Values shared by several parts of the game.
struct Constants {
    static constexpr std::string_view PackageName = "com.zentho.game";
    // Tolerance of the curve-line code and of the segment intersection test.
    static constexpr float EPSILON = 0.00001f;
};

} // namespace game
