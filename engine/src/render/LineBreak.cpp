/*
 * Decides where wrapped text may end a line, from the two neighbouring characters alone.
 */
#include "render/LineBreak.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::u32string_view kNoBreakBefore =
    U"，。、；：？！）」』】》〉’”…・ー々〜％，．：；？！］｝)]},.;:!?%";
constexpr std::u32string_view kNoBreakAfter = U"（「『【《〈‘“［｛([{";

bool In(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

} // namespace

// The first range also holds CJK punctuation and kana; the last covers the supplementary
// ideographic planes.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) {
        return false; // spaces stay at the end of the line they follow
    }
    if (IsSpace(before)) {
        return true;
    }
    // Two non-CJK characters stay together, which keeps a Latin word whole.
    if (!IsCjk(before) && !IsCjk(after)) {
        return false;
    }
    // So 关 may be followed by a break before 字 but not before ，.
    return !In(kNoBreakBefore, after) && !In(kNoBreakAfter, before);
}

} // namespace engine
