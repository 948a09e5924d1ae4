// The string tables (assets/strings): both languages hold every key, with the same placeholders,
// and every key the scenes, templates and code name is in them (docs/languages.md).
#include "engine/data/StringTable.h"

#include "game/ads/HouseAd.h"
#include "game/core/TextKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Compares the two string tables with each other and with the keys the game uses. The first test
// goes through both tables in turn, so a key missing on either side is found. The second gathers
// keys from the JSON data, the key list in code and the house ads into one map, each with the
// place that names it, and looks them all up in each language.
const char* const kLanguages[] = {"en", "zh"};

// Errors are reported with EXPECT, so the entries are still returned and the calling test goes on
// with them.
engine::StringTable::Entries Table(const std::string& language) {
    std::vector<std::string> errors;
    auto entries = engine::StringTable::Read(std::string(GAME_ASSETS) + "/strings", language, errors);
    EXPECT_EQ(errors, std::vector<std::string>{}) << language;
    return entries;
}

// Returns the names without their braces as a set, so order and repeats do not count: "{count} of
// {total}" agrees with "{total}: {count}". Only letters and underscores match, so "{0}" is not
// taken for a placeholder.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{([A-Za-z_]+)\})");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

// Every "key" of a Text component in the scenes and resources, with the file that names it.
std::map<std::string, std::string> KeysOfData() {
    std::map<std::string, std::string> keys;
    for (const char* folder : {"scenes", "resources"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_ASSETS) / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            // A file that does not parse gives a discarded value here, and the walk then adds no
            // keys from it.
            const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
            std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
                if (j.is_object() && j.value("type", "") == "Text" && j.contains("key") &&
                    j["key"].is_string()) {
                    // emplace keeps the first file met for a key, so a failure names one place
                    // even if several use the key.
                    keys.emplace(j["key"].get<std::string>(), entry.path().string());
                }
                if (j.is_structured()) {
                    for (const auto& child : j)
                        walk(child);
                }
            };
            walk(data);
        }
    }
    return keys;
}

TEST(StringTables, BothLanguagesHoldEveryKeyWithTheSamePlaceholders) {
    const auto en = Table("en");
    const auto zh = Table("zh");
    // With an empty table the loop below would compare nothing.
    ASSERT_FALSE(en.empty());
    for (const auto& [key, text] : en) {
        auto other = zh.find(key);
        if (other == zh.end()) {
            ADD_FAILURE() << "'" << key << "' is in the en table but not in zh";
            // There is no entry to compare with, and reading `other` past this point would
            // dereference end().
            continue;
        }
        EXPECT_EQ(Placeholders(text), Placeholders(other->second)) << key;
        EXPECT_FALSE(other->second.empty()) << key;
    }
    // Presence is enough in this direction, as the first loop has already compared the texts of
    // shared keys.
    for (const auto& [key, text] : zh) {
        EXPECT_TRUE(en.count(key)) << "'" << key << "' is in the zh table but not in en";
    }
}

TEST(StringTables, HoldEveryKeyTheScenesTemplatesAndCodeName) {
    std::map<std::string, std::string> named = KeysOfData();
    // A known key shows that the walk still recognises Text components; without it, an empty map
    // would pass.
    EXPECT_TRUE(named.count("level.1.prompt")) << "the level templates' keys were not found";
    for (const char* key : TextKeys::kAll)
        named.emplace(key, "game/core/TextKeys.h");
    // The creatives and fields are listed by hand: one added to the ads is covered only once it is
    // added here.
    for (const char* creative : {"robot", "specials", "cat", "boy"}) {
        const HouseAd* ad = HouseAd::Find(creative);
        // Fatal, because `ad` is dereferenced in the loop below.
        ASSERT_NE(ad, nullptr) << creative;
        for (const char* field : {"headline", "body", "callToAction", "bannerLine"}) {
            named.emplace(ad->Key(field), "game/ads/HouseAd.cpp");
        }
    }
    for (const char* language : kLanguages) {
        const auto table = Table(language);
        for (const auto& [key, where] : named) {
            EXPECT_TRUE(table.count(key))
                << where << " names '" << key << "', which the " << language << " table lacks";
        }
    }
}

} // namespace
} // namespace game::test
