#pragma once

#include <string_view>

namespace game {

// Values shared by several parts of the game.
struct Constants {
    static constexpr std::string_view PackageName = "com.zentho.game";
    // Tolerance of the curve-line code and of the segment intersection test.
    static constexpr float EPSILON = 0.00001f;
    // The highest main level number the game keeps: far beyond any real play (a level a minute
    // for two months), low enough that the list of won levels rebuilt from it stays small and
    // that level arithmetic never nears the end of int.
    static constexpr int MaxLevel = 100000;
};

} // namespace game
