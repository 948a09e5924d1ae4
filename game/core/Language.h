#pragma once

#include <string>
#include <vector>

namespace game {

// The language the game's texts are shown in, English ("en") or Simplified Chinese ("zh"), and
// where its string tables are (assets/strings, docs/languages.md). The player's choice in the
// settings is stored under "Language"; without one the device's preferred languages decide, and
// any language the game does not have means English. Main thread only.
class Language {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kChinese = "zh";
    static constexpr const char* kPrefKey = "Language";

    static bool IsSupported(const std::string& language);
    // `option` (the --language command-line option) when it is one of the game's, else `stored`
    // when it is, else the first of `preferred` that is, else English.
    static std::string Choose(const std::string& option, const std::string& stored,
                              const std::vector<std::string>& preferred);
    // Chooses and loads the tables at start-up. A headless run does not ask the device, so that
    // scripted plays read the same on every machine. A bad option is logged and ignored.
    static void Start(const std::string& option, bool askDevice);
    // The player's choice: stored (and flushed) and shown at once; an unknown language is logged
    // and changes nothing.
    static void Set(const std::string& language);
    // The loaded language ("en" before any load).
    static std::string Current();
    // `<assets>/strings`.
    static std::string Folder();
};

} // namespace game
