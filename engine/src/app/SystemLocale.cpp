/*
 * Turns the system's locale settings into lowercase language codes without repeats, keeping their
 * order. SDL is asked first, and the LANG variable is read only when that gives no language.
 */
#include "engine/app/SystemLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

std::string SystemLocale::LanguageOf(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        // Stops at the first non-letter, so "en_GB.UTF-8" gives "en".
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // These locales name no language; the empty result makes add skip them.
    if (language == "c" || language == "posix") {
        return {};
    }
    return language;
}

std::vector<std::string> SystemLocale::PreferredLanguages() {
    std::vector<std::string> languages;
    auto add = [&languages](const std::string& language) {
        if (!language.empty() && std::find(languages.begin(), languages.end(), language) == languages.end()) {
            languages.push_back(language);
        }
    };
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            add(LanguageOf(l->language));
        }
        SDL_free(locales);
    }
    if (languages.empty()) {
        if (const char* lang = std::getenv("LANG")) {
            add(LanguageOf(lang));
        }
    }
    return languages;
}

} // namespace engine
