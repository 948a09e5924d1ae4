#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the device's user prefers, most preferred first, as lower-case ISO 639 codes
// ("zh", "en"): SDL's preferred locales, then the LANG environment variable when SDL reports
// none. Empty when neither says anything (or LANG is "C" / "POSIX").
class SystemLocale {
public:
    static std::vector<std::string> PreferredLanguages();
    // The language code of a locale name: "zh_CN.UTF-8" and "zh-Hans" give "zh"; "C" gives "".
    static std::string LanguageOf(const std::string& locale);
};

} // namespace engine
