#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct SizedChar {
    char32_t codepoint;
    float size;
};

// Applies <size=N>...</size> runs (nested or not) to the text. A tag that has no partner, and any
// other tag, stays in the text as it is. With rich off, every character keeps the base size.
std::vector<SizedChar> ParseSizeRuns(std::u32string_view text, float baseSize, bool rich);

} // namespace engine
