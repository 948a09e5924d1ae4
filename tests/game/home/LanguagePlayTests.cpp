// The language: chosen in the settings dialog, kept across launches, and picked by the device or
// the command line when the player has not chosen (docs/languages.md).
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/data/Assets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/StringTable.h"
#include "engine/ui/Text.h"

#include "game/app/GameMain.h"
#include "game/core/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;

namespace {

struct Shown {
    std::string stored;                       // the "Language" preference at exit
    std::string language;                     // the tables shown at exit
    std::map<std::string, std::string> texts; // object name: its label at exit
};

// Plays `script` on the data folder of `name`; `keepData` plays on the folder of an earlier run.
Shown Play(const std::string& name, const std::string& script, std::vector<std::string> extra, bool keepData,
           const std::vector<std::string>& labels) {
    const std::string dir = std::string(PLAY_TEST_OUTPUT) + "/" + name;
    if (!keepData)
        std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/script.txt") << script;
    std::vector<std::string> args = {"game",       "--headless",
                                     "--assets",   GAME_ASSETS,
                                     "--data-dir", dir + "/data",
                                     "--script",   dir + "/script.txt",
                                     "--ads",      GAME_ASSETS "/../tests/home/quiet.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    engine::LogCapture log;
    Shown shown;
    RunGame(static_cast<int>(argv.size()), argv.data(), [&](engine::Application&) {
        shown.stored = engine::PlayerPrefs::GetString(Language::kPrefKey, "");
        shown.language = engine::StringTable::Language();
        for (const std::string& label : labels) {
            engine::GameObject* o = engine::GameObject::Find(label);
            const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
            shown.texts[label] = text ? text->text : "(no label '" + label + "')";
        }
    });
    for (const std::string& error : log.Errors()) {
        EXPECT_EQ(error.find("String table"), std::string::npos) << name << ": " << error;
        EXPECT_EQ(error.find("Input script stopped"), std::string::npos) << name << ": " << error;
    }
    // The other tests read English.
    engine::StringTable::Load(std::string(GAME_ASSETS) + "/strings", Language::kEnglish);
    engine::Assets::SetVariant("");
    return shown;
}

TEST(LanguagePlay, TheSettingsSwitchEveryTextAtOnceAndTheChoiceHoldsAcrossALaunch) {
    // A first launch plays level 1 in English; the settings switch it to Chinese.
    const std::string choose = "wait 6\nwait 1.5\ntap @SettingsButtonInGame\nwait 1\ntap @LanguageChinese\n"
                               "wait 0.3\ntap @SettingsClose\nwait 1\n";
    Shown chosen = Play("language", choose, {}, false, {"LevelLabel", "Prompt"});
    EXPECT_EQ(chosen.stored, "zh");
    EXPECT_EQ(chosen.language, "zh");
    EXPECT_EQ(chosen.texts["LevelLabel"], "关卡 1");
    EXPECT_EQ(chosen.texts["Prompt"], "让男孩开心起来！");

    // The next launch opens on the home screen in Chinese.
    Shown relaunched = Play("language", "wait 6\nwait 1.5\n", {}, true, {"HomeLevelLabel"});
    EXPECT_EQ(relaunched.language, "zh");
    EXPECT_EQ(relaunched.texts["HomeLevelLabel"], "关卡 1");

    // --language overrides the stored choice for one run and stores nothing.
    Shown english = Play("language", "wait 6\nwait 1.5\n", {"--language", "en"}, true, {"HomeLevelLabel"});
    EXPECT_EQ(english.language, "en");
    EXPECT_EQ(english.stored, "zh");
    EXPECT_EQ(english.texts["HomeLevelLabel"], "Level 1");
}

TEST(Language, TheOptionThenTheChoiceThenTheDeviceThenEnglish) {
    const struct {
        const char* option;
        const char* stored;
        std::vector<std::string> device;
        const char* expected;
    } cases[] = {
        {"zh", "en", {"en"}, "zh"},   // the command line first
        {"fr", "zh", {}, "zh"},       // an unknown option is ignored
        {"", "en", {"zh"}, "en"},     // the player's choice over the device
        {"", "", {"zh", "en"}, "zh"}, // the device's first language the game has
        {"", "", {"fr", "zh"}, "zh"}, {"", "xx", {"de", "fr"}, "en"}, // none of the game's: English
        {"", "", {}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::Choose(c.option, c.stored, c.device), c.expected)
            << "option '" << c.option << "', stored '" << c.stored << "'";
    }
}

} // namespace
