#include "game/core/Language.h"

#include "engine/app/SystemLocale.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/StringTable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

// The tables, and the pictures with words: English art is the plain file, another language's a
// variant in a folder of its code beside it (Assets::SetVariant).
void Load(const std::string& language) {
    engine::StringTable::Load(Language::Folder(), language, Language::kEnglish);
    engine::Assets::SetVariant(language == Language::kEnglish ? "" : language);
    engine::Resources::Clear<engine::Sprite>();
    // Every label on screen switches in this frame, drawn or not (a headless run draws only the
    // frames it takes pictures of); inactive ones look themselves up when enabled.
    if (engine::World::HasCurrent()) {
        for (engine::Text* text : engine::World::Current().FindObjectsOfType<engine::Text>()) {
            text->Resolve();
        }
    }
    engine::Log::Info("Language: {0}", language);
}

} // namespace

bool Language::IsSupported(const std::string& language) {
    return language == kEnglish || language == kChinese;
}

std::string Language::Choose(const std::string& option, const std::string& stored,
                             const std::vector<std::string>& preferred) {
    if (IsSupported(option))
        return option;
    if (IsSupported(stored))
        return stored;
    auto found = std::find_if(preferred.begin(), preferred.end(), IsSupported);
    return found != preferred.end() ? *found : kEnglish;
}

void Language::Start(const std::string& option, bool askDevice) {
    if (!option.empty() && !IsSupported(option)) {
        engine::Log::Error("--language needs {0} or {1}, not '{2}'", kEnglish, kChinese, option);
    }
    const std::string stored = engine::PlayerPrefs::GetString(kPrefKey, "");
    if (!stored.empty() && !IsSupported(stored)) {
        engine::Log::Error("Preference '{0}' holds '{1}', which is no language of the game; ignored",
                           kPrefKey, stored);
    }
    const std::vector<std::string> preferred =
        askDevice ? engine::SystemLocale::PreferredLanguages() : std::vector<std::string>{};
    Load(Choose(option, stored, preferred));
}

void Language::Set(const std::string& language) {
    if (!IsSupported(language)) {
        engine::Log::Error("Language: '{0}' is not one of the game's ({1}, {2})", language, kEnglish,
                           kChinese);
        return;
    }
    engine::PlayerPrefs::SetString(kPrefKey, language);
    engine::PlayerPrefs::Save();
    if (language != engine::StringTable::Language()) {
        Load(language);
    }
}

std::string Language::Current() {
    const std::string& loaded = engine::StringTable::Language();
    return loaded.empty() ? kEnglish : loaded;
}

std::string Language::Folder() {
    return engine::Assets::Root() + "/strings";
}

} // namespace game
