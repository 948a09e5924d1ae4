#pragma once

namespace engine {

// Ideographs, kana, hangul and full-width forms: a line may break before and after each of them.
bool IsCjk(char32_t c);

bool IsSpace(char32_t c);

// Whether a wrapped line may end between the two characters: after spaces, and around CJK
// characters except before closing punctuation ("，。）") or after opening punctuation ("（「").
bool CanBreakBetween(char32_t before, char32_t after);

} // namespace engine
