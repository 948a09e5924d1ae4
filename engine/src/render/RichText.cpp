/*
 * Turns text with size tags into characters that each carry a size, in three passes. Tokenise cuts
 * the text into tags and the text between them, MatchTags pairs openings with closings, and
 * ParseSizeRuns walks the tokens with a stack of sizes. Pairing comes before output because an
 * opening tag counts as one only if a closing follows later.
 */
#include "render/RichText.h"

#include <cstddef>

namespace engine {
namespace {

enum class Kind { Text, Open, Close };

// Covers text[begin, end). The value is the size of an Open token; matched is set by MatchTags and
// stays false for Text.
struct Token {
    Kind kind;
    size_t begin;
    size_t end;
    float value = 0;
    bool matched = false;
};

bool StartsWith(std::u32string_view text, size_t at, std::u32string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Reads "<size=N>" at the position: N is digits with an optional fraction, above zero.
bool ReadOpen(std::u32string_view text, size_t at, size_t& end, float& value) {
    constexpr std::u32string_view kPrefix = U"<size=";
    if (!StartsWith(text, at, kPrefix)) {
        return false;
    }
    size_t i = at + kPrefix.size();
    double number = 0;
    // 0 means no point has been read yet. In "1.5" the point sets it to 0.1, and the 5 then adds
    // 0.5; a second point fails the tag.
    double scale = 0;
    bool digits = false;
    for (; i < text.size() && text[i] != U'>'; ++i) {
        const char32_t c = text[i];
        if (c >= U'0' && c <= U'9') {
            digits = true;
            if (scale == 0) {
                number = number * 10 + (c - U'0');
            } else {
                number += (c - U'0') * scale;
                scale /= 10;
            }
        } else if (c == U'.' && scale == 0) {
            scale = 0.1;
        } else {
            return false;
        }
        // Checked after each character, so a long run of digits is refused before the number can
        // overflow.
        if (number > 1e6) {
            return false;
        }
    }
    // Refuses a tag without '>', one without a digit such as "<size=.>", and size zero.
    if (i >= text.size() || !digits || number <= 0) {
        return false;
    }
    end = i + 1;
    value = static_cast<float>(number);
    return true;
}

// The tokens cover the whole text in order and without gaps, so unmatched tags can be copied back
// out.
std::vector<Token> Tokenise(std::u32string_view text) {
    constexpr std::u32string_view kClose = U"</size>";
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) {
            tokens.push_back({Kind::Text, textStart, upTo});
        }
    };
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        float value = 0;
        if (text[i] == U'<' && ReadOpen(text, i, end, value)) {
            flushText(i);
            tokens.push_back({Kind::Open, i, end, value});
            i = textStart = end;
        } else if (text[i] == U'<' && StartsWith(text, i, kClose)) {
            flushText(i);
            tokens.push_back({Kind::Close, i, i + kClose.size()});
            i = textStart = i + kClose.size();
        } else {
            // A '<' that starts neither tag simply stays in the current text run.
            ++i;
        }
    }
    flushText(text.size());
    return tokens;
}

// A closing tag takes the nearest opening still waiting. One that finds none stays unmatched, as
// do openings left on the stack at the end.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

} // namespace

std::vector<SizedChar> ParseSizeRuns(std::u32string_view text, float baseSize, bool rich) {
    std::vector<SizedChar> out;
    out.reserve(text.size());
    if (!rich) {
        for (char32_t c : text) {
            out.push_back({c, baseSize});
        }
        return out;
    }
    std::vector<Token> tokens = Tokenise(text);
    MatchTags(tokens);
    // The base size stays at the bottom: each matched closing pops what its own opening pushed, so
    // back() is valid throughout. With base 10, "a<size=20>b</size>c" gives sizes 10, 20 and 10.
    std::vector<float> sizes{baseSize};
    for (const Token& token : tokens) {
        if (token.matched && token.kind == Kind::Open) {
            sizes.push_back(token.value);
        } else if (token.matched && token.kind == Kind::Close) {
            sizes.pop_back();
        } else {
            for (size_t i = token.begin; i < token.end; ++i) {
                out.push_back({text[i], sizes.back()});
            }
        }
    }
    return out;
}

} // namespace engine
